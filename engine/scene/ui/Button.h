#pragma once
// A pressable widget: the event system calls onClick when a touch goes down and comes up on it. The
// Image on the same node is tinted while it is pressed or not interactable. The focus's confirm clicks
// it the same way.
#include "engine/core/Math.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIEvent.h"

namespace tess {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    // Runs the click listeners (exceptions are logged, not thrown).
    void Click() { onClick.Invoke(); }
    bool IsPressed() const { return pressed_; }
    Color CurrentTint() const { return !interactable ? disabledColor : pressed_ ? pressedColor : normalColor; }

private:
    friend class UIEvents;
    bool pressed_ = false;
};

}  // namespace tess
