#pragma once
// A pressable widget: the event system calls onClick when a touch goes down and comes up on it. The
// Image on the same node is tinted while it is pressed or not interactable.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ui/UIEvent.h"

namespace tess {

class Button : public Component {
public:
    UIEvent<> onClick;
    bool interactable = true;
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
