#pragma once
// The single holder of the shared sprites: jewel tiles, the empty cell, the end-of-game tiles and
// the end captions.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

class MyResources : public tess::Component {
public:
    std::vector<tess::Sprite> spriteCellFront;  // by jewel colour id 0..5
    tess::Sprite spriteNet;                     // empty board cell
    tess::Sprite spriteCellBomb;                // end-of-game tile, bomb mode
    tess::Sprite spriteCellTime;                // end-of-game tile, timed mode
    std::vector<tess::Sprite> endsName;         // [0] no more moves, [1] time up, [2] explosion

    void Awake() override;

    // Fills every field with the shipped sprites (what the scene builders normally do).
    void LoadDefaults(tess::SpriteLibrary& library);
};
