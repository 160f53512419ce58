#pragma once
// What the keyboard and controller focus can land on: buttons and input fields.
#include "engine/scene/Component.h"

namespace tess {

// How the focus treats a widget. First: the one a screen or dialog offers when it appears (the
// focus moves to it then); Skip: never focused (a target for the pointer only).
enum class FocusRole { Normal, First, Skip };

class Selectable : public Component {
public:
    bool interactable = true;
    FocusRole focusRole = FocusRole::Normal;

    // Enabled, interactable and active: a click or the focus can use it (canvas groups aside).
    bool Usable() const;
};

}  // namespace tess
