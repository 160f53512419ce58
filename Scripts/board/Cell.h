#pragma once
// One board cell: the tile it draws, whether it is occupied and by what.
#include <cstdint>

#include "Scripts/flow/GameParts.h"
#include "Scripts/model/Board.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {
class SpriteRenderer;
class SpriteMask;
struct Prefab;
}  // namespace tess

class AppContext;

class Cell : public tess::Component {
public:
    explicit Cell(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    tess::SpriteRenderer* sprFront = nullptr;
    model::CellStatus status = model::CellStatus::Empty;  // every status but Empty is occupied
    tess::SpriteMask* spriteMask = nullptr;
    bool isAbilityFull = false;
    bool IsAbilityEat = false;
    uint64_t filledAt = 0;  // Cells' fill count when this cell was last filled
    int IdSprite = 0;

    // The cell template: a tile sprite and its mask.
    static tess::Prefab Prefab(AppContext& app);

    model::CellStatus Status() const { return status; }
    bool Filled() const { return status != model::CellStatus::Empty; }
    // A hidden cell is always empty.
    void SetStatus(model::CellStatus value);
    bool IsAbilityFull() const { return isAbilityFull; }
    // An occupied cell always reads as full.
    void SetIsAbilityFull(bool value) { isAbilityFull = value || Filled(); }

    void SetActive(bool isActive, int idSprite, model::CellStatus status);
    void Reset();
    void Clear();
    // The game-over clear: a grey tile behind the jewel, which fades out after `delta` seconds.
    void Clear(double delta);
    void Effect(tess::Color color, int index);
    void SetSpriteMask(bool isActive, double time);
    bool IsStar() const { return status == model::CellStatus::Star; }
    bool IsBomb() const { return status == model::CellStatus::Bomb; }
    bool IsRocket() const { return status == model::CellStatus::Rocket; }
    bool IsAddTime() const { return status == model::CellStatus::TimeBonus; }
    void EatEffect(int idSprite, int delta, int i, int j, bool isReset);
    void ChangeSprite(int idSprite, int i, int j);
    void ResetSprite(int i, int j);

private:
    AppContext& app_;
};
