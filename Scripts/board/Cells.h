#pragma once
// The board grid: creates the N x N cells, keeps them by [row][column], and offers the per-cell,
// preview and line-clearing operations.
#include <cstdint>
#include <optional>
#include <vector>

#include "Scripts/board/BPoint.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/model/Board.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Cell;
namespace model {
class RulesStream;
}

class AppContext;

class Cells : public tess::Component {
public:
    explicit Cells(AppContext& app) : app_(app) {}

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    static constexpr double BUILD_DELAY = 0.7;
    static constexpr int GHOST_ALPHA = 160;  // of 255

    std::vector<std::vector<tess::Ref<Cell>>> cells;
    std::vector<std::vector<tess::Ref<tess::Node>>> transformsCells;
    tess::Prefab cellPrefab;
    std::vector<tess::Ref<tess::Node>> listUnique;

    void Awake() override;
    void Start() override;
    // The game screen's parts, for the board and every cell it has made.
    void SetParts(const GameParts& screen);

    // The board itself (run 0.7 s after the scene starts).
    void CreateBoard();
    bool IsBuilt() const;
    int Size() const { return static_cast<int>(cells.size()); }
    bool OnBoard(int i, int j) const { return i >= 0 && j >= 0 && i < Size() && j < Size(); }
    Cell* At(int i, int j) const;
    tess::Vec3 CellPosition(int i, int j) const;

    bool IsActiveCell(int i, int j) const;
    void SetActiveCell(bool isActive, int idSprite, model::CellStatus status, int i, int j);
    void SetActiveCells(bool isActive, int idJewel, const std::vector<BPoint>& matrix);
    void ResetCells();
    void EffectIn();
    void ResetEffect();
    void SetSpriteMask(bool isActive);

    // Placement preview.
    void SetSuggests(float scale, const std::vector<BPoint>& matrix, int idSprite);
    void CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int idSprite);
    void ResetAbilitySpriteCells(const std::vector<BPoint>& matrix);
    void SetUnique(const std::vector<BPoint>& matrix);
    void ResetUnique();

    // The board as the rules see it: which cells are filled.
    model::Board Occupancy() const;
    // The full rows and columns through matrix once its tiles are on the board (the drop's lines, asked
    // of the rules: the preview before the drop and the line detection after it).
    model::Lines LinesCompletedBy(const std::vector<BPoint>& matrix) const;

    // Line detection (by the rules), clearing and scoring.
    int CheckFullCells(const std::vector<BPoint>& matrix, int idTypeBlock);
    // The line bonus; plays that count's praise sound each call.
    int GetScore(int row);
    void SetLabelScore(const std::vector<BPoint>& matrix, int row, int idTypeBlock);
    void EatCells(const std::vector<BPoint>& matrix, int idSprite);
    bool EatCells();
    void EatCells(int i, int j);
    // A rocket's flight passing (i, j): it clears the tile only if the tile was there when the rocket's
    // line cleared (fill count `launchedAt`); a piece placed in its path during the flight stays, as in
    // the rules, and a rocket it reaches flies with the same count.
    void EatCellsByRocket(int i, int j, uint64_t launchedAt);
    // How many cells have been filled so far: a rocket takes it when its line clears.
    uint64_t FillCount() const { return fillCount_; }
    void EatCell(int i, int j, int delta, int idSprite, bool isReset);
    void SetActiveEffect(int idSprite, int i, int j, int delta);
    // A clearing wave is still sweeping the board (its last cell has not been reached yet).
    bool IsWaveRunning() const;
    std::vector<GameData::CellData> GetCellsData() const;

    // Special items, the game-over board and the continuation clearing (CellsItems.cpp).
    bool SetActiveBomb(model::RulesStream& rules);
    void CreateBomb(int i, int j, int count);
    bool CheckExplose();
    // A bomb with no move left on a filled cell (a restored game that had already ended) goes off;
    // true when one did.
    bool ExplodeSpentBomb();
    void SetActiveAddTime(int max, model::RulesStream& rules);
    void CreateAddTime(int i, int j, int time);
    void CheckAddTime();
    void SetActiveRocket(int max, model::RulesStream& rules);
    void CreateRocket(int i, int j);
    void GameOverEffect();
    void EatCellsSaveMe(int xRandom, int yRandom);
    // Changes with every board reset, so delayed item steps of an earlier game do nothing.
    unsigned itemEpoch = 0;

private:
    double waveEndsAt_ = 0;  // real time at which the latest wave reaches its last cell
    AppContext& app_;
    uint64_t fillCount_ = 0;
    std::optional<uint64_t> rocketLaunch_;  // while a flight clears a cell: the count its rocket took
};
