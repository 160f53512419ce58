#pragma once
// Touches, keys and the controller on the UI. Each frame, right after input: the touch is hit-tested
// against raycast targets, top-most first (the reverse of draw order). A press remembers the button or
// input field it landed on (the nearest one on the hit node or above it); a release over the same,
// still interactable button clicks it. A press on an input field focuses it for typing, a press anywhere
// else unfocuses it; the typing field gets the frame's typed text, backspace and return. Then the
// keyboard and controller focus (UIFocus) has its turn: its confirm clicks a button as a release would,
// and an input field it lands on takes typing.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/ui/UIFocus.h"
#include "engine/scene/ui/UILayout.h"
#include "engine/scene/ui/UITargets.h"

namespace tess {

class Button;
class Input;
class InputField;
class Node;
class Scene;

struct UIHit {
    Node* node = nullptr;         // the graphic that caught the touch
    bool interactable = false;    // its canvas groups allow interaction
    Button* button = nullptr;     // the button it belongs to, if any
    InputField* field = nullptr;  // the input field it belongs to, if any
};

class UIEvents {
public:
    void Process(Input& input, Scene& scene);
    void Process(Input& input, Scene& scene, const UIScreen& screen);

    // Whether this frame's touch is over a UI graphic that blocks touches.
    bool PointerOverUI() const { return pointerOverUI_; }
    // The top-most UI graphic at a screen point (top-left origin).
    UIHit Raycast(Scene& scene, Vec2 screenPoint, const UIScreen& screen) const;

    // The field that takes typing.
    InputField* Focused() const { return focused_.get(); }
    // Focuses a field as a press on it would (a screen that opens a field for typing).
    void Focus(InputField* field);
    void ClearFocus();

    UIFocus& focus() { return focus_; }
    const UIFocus& focus() const { return focus_; }
    // The node the focus ring is drawn around, or null when it does not show.
    const Node* FocusRingNode() const;

private:
    void Release(bool click);
    void Confirm(Selectable* s);

    bool pointerOverUI_ = false;
    Ref<Button> pressed_;
    Ref<InputField> focused_;
    UIFocus focus_;
    UITargets targets_;  // reused each frame
};

}  // namespace tess
