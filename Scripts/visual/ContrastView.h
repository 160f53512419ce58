#pragma once
// High contrast on the game screen: empty wells, ghost tiles and the piece in the hand each take their
// own high-contrast art, and give it back when the setting goes off. It runs after the controller's
// input, so a piece picked up or a preview made this frame is drawn in the right art this frame.
#include "Scripts/flow/GameParts.h"
#include "engine/scene/Component.h"

class ContrastView : public tess::Component {
public:
    GameParts parts;  // the board, the controller and the ghost tiles, handed over by the builder

    void Update() override;
};
