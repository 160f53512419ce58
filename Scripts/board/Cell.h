#pragma once
// One board cell: the tile it draws, whether it is occupied and by what.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class SpriteRenderer;
class SpriteMask;
struct Prefab;
}  // namespace tess

class Cell : public tess::Component {
public:
    // Status codes: 0 empty, 1 jewel, 2 star, 3 bomb, 4 rocket, 5 time bonus; non-zero is occupied.
    tess::SpriteRenderer* sprFront = nullptr;
    int status = 0;
    tess::SpriteMask* spriteMask = nullptr;
    bool isAbilityFull = false;
    bool IsAbilityEat = false;
    uint64_t filledAt = 0;  // Cells' fill count when this cell was last filled
    int IdSprite = 0;

    // The cell template: a tile sprite and its mask.
    static tess::Prefab Prefab();

    int Status() const { return status; }
    // A hidden cell always stores 0.
    void SetStatus(int value);
    bool IsAbilityFull() const { return isAbilityFull; }
    // An occupied cell always reads as full.
    void SetIsAbilityFull(bool value) { isAbilityFull = value || status != 0; }

    void SetActive(bool isActive, int idSprite, int status);
    void Reset();
    void Clear();
    // The game-over clear: a grey tile behind the jewel, which fades out after `delta` seconds.
    void Clear(double delta);
    void Effect(tess::Color color, int index);
    void SetSpriteMask(bool isActive, double time);
    bool IsStar() const { return status == 2; }
    bool IsBomb() const { return status == 3; }
    bool IsRocket() const { return status == 4; }
    bool IsAddTime() const { return status == 5; }
    void EatEffect(int idSprite, int delta, int i, int j, bool isReset);
    void ChangeSprite(int idSprite, int i, int j);
    void ResetSprite(int i, int j);
};
