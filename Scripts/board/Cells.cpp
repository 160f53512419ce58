/*
 * Holds the grid of cells and runs the board side of a move: previewing a drop, filling cells,
 * finding full lines and clearing them. After a drop, SetActiveCells must come first, then
 * CheckFullCells, which marks the cells to clear, then EatCells, which uses up those marks.
 * Clearing empties the cells at once, while cover tiles, bursts and items follow on a delay that
 * grows with the distance from the placed tile. A fill counter stamps cells so that a rocket in
 * flight can spare those filled after its launch.
 */
#include "Scripts/board/Cells.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/CellShadow.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/board/ScoreAndEffect.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/model/Scoring.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/EffectSpawner.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
// Keeps rows and columns unique, so a 3 x 3 piece has three rows tested rather than nine.
void AddDistinct(std::vector<int>& list, int v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}
}  // namespace

void Cells::Awake() {
    // A prefab set beforehand is kept; an empty name means none was given.
    if (cellPrefab.name.empty()) cellPrefab = Cell::Prefab(app_);
    listUnique.clear();
}

// Reaches the cells already built; CreateBoard passes the same parts to those made later.
void Cells::SetParts(const GameParts& screen) {
    parts = screen;
    for (auto& row : cells)
        for (auto& ref : row)
            if (Cell* c = ref.get()) c->parts = screen;
}

void Cells::Start() {
    // A negative size would turn into a huge unsigned count, so it is raised to 0 and gives an
    // empty board.
    const auto n = static_cast<size_t>(std::max(app_.layout.MATRIX_N, 0));
    cells.assign(n, std::vector<tess::Ref<Cell>>(n));
    transformsCells.assign(n, std::vector<tess::Ref<tess::Node>>(n));
    // The tables have their full size from here on but hold empty references until the delayed
    // build runs, so At returns null in between. The weak reference lets the build be skipped if
    // the board is gone by then.
    tess::Ref<Cells> self(this);
    tess::tw::DelayedCall(
        BUILD_DELAY,
        [self] {
            if (self) self->CreateBoard();
        },
        GetNode());
}

void Cells::CreateBoard() {
    const int n = Size();
    tess::Scene& scene = GetNode().GetScene();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            tess::Node& node = scene.Instantiate(cellPrefab, &GetNode());
            Cell* cell = node.GetComponent<Cell>();
            if (!cell) continue;
            cell->parts = parts;
            // Made transparent first so that the Effect call below has something to fade in from.
            cell->Clear();
            node.localPosition = app_.layout.MatrixToPos(i, j);
            node.SetLocalScale(app_.layout.scaleBlockTypeGame);
            cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell;
            // The wave starts at row n - 1, column 0 and ends at row 0, column n - 1. On an 8 x 8
            // board these are steps 0 and 14, so fades start between 0.5 s and 1.2 s.
            cell->Effect(tess::Color::White(), n - 1 - i + j);
            node.SetActive(true);
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (Cell* c = At(i, j)) transformsCells[static_cast<size_t>(i)][static_cast<size_t>(j)] = &c->GetNode();
}

// Testing one corner is enough, because CreateBoard fills the whole table in a single call.
bool Cells::IsBuilt() const { return Size() > 0 && At(0, 0) != nullptr; }

// Null for an index off the board, a cell not built yet or one since destroyed; callers test the
// result unless they have already proved that the cell exists.
Cell* Cells::At(int i, int j) const {
    if (!OnBoard(i, j)) return nullptr;
    return cells[static_cast<size_t>(i)][static_cast<size_t>(j)].get();
}

// Falls back on the layout's own position while the cell does not exist.
tess::Vec3 Cells::CellPosition(int i, int j) const {
    if (Cell* c = At(i, j)) return c->GetNode().Position();
    return app_.layout.MatrixToPos(i, j);
}

// Off-board or not yet built cells read as empty; callers are meant to check, but a stray index must
// not read past the table.
bool Cells::IsActiveCell(int i, int j) const {
    Cell* c = At(i, j);
    return c && c->Filled();
}

// Every fill and every removal passes through here, which keeps the fill stamps and the items'
// IsEat flags in step with the cells.
void Cells::SetActiveCell(bool isActive, int idSprite, model::CellStatus status, int i, int j) {
    Cell* c = At(i, j);
    if (!c) return;
    c->SetActive(isActive, idSprite, status);
    if (isActive) {
        // Stamps start at 1 and only rise, so a larger stamp means a later fill; EatCellsByRocket
        // relies on that order.
        c->filledAt = ++fillCount_;
        return;
    }
    // An item on the emptied cell is only flagged here. It goes back to its pool in
    // SetActiveEffect, once the wave has reached it.
    if (app_.Rules().bombs && parts.bombs)
        for (Bomb* b : parts.bombs->Live())
            if (b->CheckVisible(i, j)) b->IsEat = true;
    if (app_.Rules().timeBonuses && parts.timeBonuses)
        for (TimeAdd* m : parts.timeBonuses->Live())
            if (m->CheckVisible(i, j)) m->IsEat = true;
}

void Cells::SetActiveCells(bool isActive, int idJewel, const std::vector<BPoint>& matrix) {
    // Each point carries its own status, so one tile of a piece can bring an item while the others
    // are plain jewels.
    for (const BPoint& p : matrix) SetActiveCell(isActive, idJewel, static_cast<model::CellStatus>(p.status), p.x, p.y);
}

void Cells::ResetCells() {
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j) {
            SetActiveCell(false, 0, model::CellStatus::Empty, i, j);
            if (Cell* c = At(i, j)) {
                // Must follow the emptying above, since Reset derives the full flag from the
                // status.
                c->Reset();
                c->Clear();
            }
        }
    // A new game: the old game's items go, and its flights and delayed item steps come to nothing.
    ++itemEpoch;
    if (parts.bombs) parts.bombs->PoolObject();
    if (parts.timeBonuses) parts.timeBonuses->PoolObject();
    if (parts.rockets) parts.rockets->CancelAll();
}

void Cells::EffectIn() {
    const int n = Size();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (Cell* c = At(i, j)) c->Effect(tess::Color::White(), n - 1 - i + j);
}

// Runs the fade of EffectIn backwards: row 0, column n - 1 goes first and row n - 1, column 0
// last.
void Cells::ResetEffect() {
    const int n = Size();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (Cell* c = At(i, j)) c->Effect(tess::Color::Clear(), i + n - 1 - j);
}

// Switching on touches only filled cells, while switching off covers them all, so a cell emptied
// in between does not keep its mask.
void Cells::SetSpriteMask(bool isActive) {
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j)
            if (Cell* c = At(i, j)) {
                if (!isActive)
                    c->SetSpriteMask(false, 0);
                else if (c->Filled())
                    c->SetSpriteMask(true, 0);
            }
}

void Cells::SetSuggests(float scale, const std::vector<BPoint>& matrix, int idSprite) {
    if (app_.session.isPauseGame || !parts.shadows) return;
    for (const BPoint& p : matrix) {
        CellShadow* s = parts.shadows.get()->GetObjectForType(CellShadow::NAME, PoolSource::FreeOrNew,
                                                              PoolPlace::UnderPool, ShadowRole::Suggestion);
        if (!s) continue;
        // Strong enough to read beside the see-through held piece.
        s->SetSprite(idSprite, tess::Color::FromBytes(255, 255, 255, GHOST_ALPHA));
        s->SetTransform(scale, CellPosition(p.x, p.y));
    }
}

// Shows which lines the held piece would complete. Its cells are flagged full without being
// filled, and then only the rows and columns it touches are tested. The flags stay set, so
// ResetAbilitySpriteCells has to be called with the same matrix before the next preview.
void Cells::CheckAbilitySpriteCells(const std::vector<BPoint>& matrix, int idSprite) {
    std::vector<int> rows, cols;
    for (const BPoint& p : matrix) {
        if (Cell* c = At(p.x, p.y)) c->SetIsAbilityFull(true);
        AddDistinct(rows, p.x);
        AddDistinct(cols, p.y);
    }
    const int n = Size();
    auto full = [this](int i, int j) {
        Cell* c = At(i, j);
        return c && c->IsAbilityFull();
    };
    for (int r : rows) {
        if (r < 0 || r >= n) continue;
        bool all = true;
        for (int j = 0; j < n && all; ++j) all = full(r, j);
        // No null test is needed: the line counts as full only if each of its cells exists.
        if (all)
            for (int j = 0; j < n; ++j) At(r, j)->ChangeSprite(idSprite, r, j);
    }
    for (int c : cols) {
        if (c < 0 || c >= n) continue;
        bool all = true;
        for (int i = 0; i < n && all; ++i) all = full(i, c);
        if (all)
            for (int i = 0; i < n; ++i) At(i, c)->ChangeSprite(idSprite, i, c);
    }
}

// Clears the preview flags, then redraws every row and column the piece touched, whether or not it
// was full. Occupied cells stay flagged, because SetIsAbilityFull ors in their status.
void Cells::ResetAbilitySpriteCells(const std::vector<BPoint>& matrix) {
    if (matrix.empty()) return;
    std::vector<int> rows, cols;
    for (const BPoint& p : matrix) {
        if (Cell* c = At(p.x, p.y)) c->SetIsAbilityFull(false);
        AddDistinct(rows, p.x);
        AddDistinct(cols, p.y);
    }
    const int n = Size();
    for (int r : rows)
        for (int j = 0; j < n; ++j)
            if (Cell* c = At(r, j)) c->ResetSprite(r, j);
    for (int col : cols)
        for (int i = 0; i < n; ++i)
            if (Cell* c = At(i, col)) c->ResetSprite(i, col);
}

void Cells::SetUnique(const std::vector<BPoint>& matrix) {
    tess::Scene& scene = GetNode().GetScene();
    for (const BPoint& p : matrix) {
        // Markers come from the effect spawner; a screen without one makes them directly.
        tess::Node* marker = parts.effects.get() ? parts.effects->Spawn("Suggest") : nullptr;
        if (!marker) marker = &scene.Instantiate(EffectPrefabs::Suggest());
        marker->SetParent(&GetNode());
        const tess::Vec3 pos = CellPosition(p.x, p.y);
        // Set in world space after the parenting, so the board's own position does not shift the
        // marker.
        marker->SetPosition({pos.x, pos.y, pos.z - 0.05f});
        marker->SetLocalScale(app_.layout.scaleBlockTypeGame);
        listUnique.emplace_back(marker);
    }
}

void Cells::ResetUnique() {
    for (auto& ref : listUnique) {
        tess::Node* n = ref.get();
        // The marker may have been destroyed already; the reference then reads null and is
        // skipped.
        if (!n) continue;
        if (parts.effects)
            parts.effects->DestroyAfter(n, 0.0f);
        else
            n->GetScene().Destroy(n);
    }
    listUnique.clear();
}

int Cells::GetScore(int row) {
    static const char* kPraise[5] = {nullptr, "sound_good", "sound_great", "sound_amazing", "sound_exilent"};
    // Two lines give index 1, three index 2, and five or more stay at index 4. The null at index 0
    // is never reached, because a single line plays no praise.
    if (row >= 2) app_.sound.PlaySound(kPraise[std::min(row, 5) - 1], 0.6f);
    return model::LineBonus(row);
}

// A snapshot for the line search, which needs only filled or empty, so each occupied cell goes in
// as a plain jewel.
model::Board Cells::Occupancy() const {
    model::Board board(Size());
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j)
            if (IsActiveCell(i, j)) board.Set({i, j}, model::CellStatus::Jewel, 0);
    return board;
}

// Finds the full lines through the placed cells and marks their cells for EatCells. The occupancy
// is read from the live board, so the piece must already be filled in. Returns the number of
// lines, 0 when nothing clears.
int Cells::CheckFullCells(const std::vector<BPoint>& matrix, int idTypeBlock) {
    std::vector<model::CellPos> placed;
    placed.reserve(matrix.size());
    for (const BPoint& p : matrix) placed.push_back({p.x, p.y});
    const model::Lines full = Occupancy().FullLinesThrough(placed);
    const int count = full.Count();
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j) {
            if (!full.Contains({i, j})) continue;
            Cell* c = At(i, j);
            c->IsAbilityEat = true;
            // Noted while the cell still has its status, which EatCell wipes.
            if (c->IsRocket()) app_.session.isHaveRocketFly = true;
        }
    if (count > 0) {
        app_.sound.PlaySound("erase", 0.6f);
        if (app_.countHelp > 3 && parts.manager) parts.manager->SetScore(GetScore(count));
        SetLabelScore(matrix, count, idTypeBlock);
    }
    return count;
}

// Puts the score label at the average position of the piece's own tiles that lie in a cleared
// line. Tiles at x 0, 1 and 2 with only the last two cleared give 1.5.
void Cells::SetLabelScore(const std::vector<BPoint>& matrix, int row, int idTypeBlock) {
    float sx = 0, sy = 0;
    int k = 0;
    for (const BPoint& p : matrix) {
        Cell* c = At(p.x, p.y);
        if (!c || !c->IsAbilityEat) continue;
        const tess::Vec3 pos = c->GetNode().Position();
        sx += pos.x;
        sy += pos.y;
        ++k;
    }
    // Guards the division below when no placed tile is in a cleared line.
    if (k == 0) return;
    if (parts.manager) parts.manager->PlayScreenAnimations(true);
    const int points = GetScore(row);
    if (parts.scoreAndEffect) parts.scoreAndEffect->SetActive(row, idTypeBlock, {sx / k, sy / k, -3}, points);
}

// Clears the marked cells outward from each placed tile along its row and column, all in the
// piece's colour. With a tile at column 3, column 3 goes at once, column 0 after three steps and
// column 7 after four. EatCell drops the mark, so a cell where two lines cross is cleared once,
// timed by the first tile that reaches it.
void Cells::EatCells(const std::vector<BPoint>& matrix, int idSprite) {
    if (parts.cracks) parts.cracks->PoolObject(true);
    const int n = Size();
    for (const BPoint& p : matrix) {
        for (int j = 0; j < n; ++j) {
            Cell* c = At(p.x, j);
            if (c && c->IsAbilityEat) EatCell(p.x, j, p.y - j, idSprite, false);
        }
        for (int j = 0; j < n; ++j) {
            Cell* c = At(j, p.y);
            if (c && c->IsAbilityEat) EatCell(j, p.y, p.x - j, idSprite, false);
        }
    }
    app_.sound.PlaySound("erase", 0.6f);
}

// Clears the whole board with no wave, each cell in its own colour. Returns false if it was
// already empty, so the caller can tell whether there is anything to see.
bool Cells::EatCells() {
    ++itemEpoch;  // a restart: delayed item steps of the abandoned game do nothing
    bool any = false;
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j)
            if (IsActiveCell(i, j)) {
                EatCell(i, j, 0, At(i, j)->IdSprite, true);
                any = true;
            }
    app_.sound.PlaySound("erase", 0.6f);
    return any;
}

void Cells::EatCells(int i, int j) {
    if (IsActiveCell(i, j)) EatCell(i, j, 0, At(i, j)->IdSprite, false);
}

void Cells::EatCellsByRocket(int i, int j, uint64_t launchedAt) {
    // Spares cells filled after the launch: for a rocket launched at count 12, a cell stamped 9
    // goes and one stamped 15 stays.
    if (!IsActiveCell(i, j) || At(i, j)->filledAt > launchedAt) return;
    // Held only during this call, so that a second rocket set off by the hit takes over the first
    // one's stamp in SetActiveEffect.
    rocketLaunch_ = launchedAt;
    EatCells(i, j);
    rocketLaunch_.reset();
}

// Empties one cell and starts its visuals. The colour arrives by value because SetActiveCell
// resets IdSprite to 0. Emptying comes before the flag is cleared, since SetIsAbilityFull(false)
// would leave an occupied cell full.
void Cells::EatCell(int i, int j, int delta, int idSprite, bool isReset) {
    Cell* c = At(i, j);
    if (!c) return;
    SetActiveCell(false, 0, model::CellStatus::Empty, i, j);
    c->SetIsAbilityFull(false);
    c->IsAbilityEat = false;
    c->EatEffect(idSprite, delta, i, j, isReset);
    SetActiveEffect(idSprite, i, j, delta);
}

bool Cells::IsWaveRunning() const { return GetEngine().time.realtimeSinceStartup() < waveEndsAt_; }

void Cells::SetActiveEffect(int idSprite, int i, int j, int delta) {
    Cell* c = At(i, j);
    if (!c) return;
    const double t = std::abs(delta) * Data::DISTANCE_EFFECT;
    // Keeps the latest end: a clear with no wait during a longer wave must not make IsWaveRunning
    // false early.
    waveEndsAt_ = std::max(waveEndsAt_, GetEngine().time.realtimeSinceStartup() + t);
    if (parts.shadows) {
        if (CellShadow* s = parts.shadows.get()->GetObjectForType(CellShadow::NAME, PoolSource::FreeOrNew,
                                                                  PoolPlace::UnderPool, ShadowRole::Wave)) {
            s->SetSprite(idSprite, tess::Color::White());
            // The cell is already empty by now; this tile hides that until the burst, which waits
            // the same number of steps.
            s->SetTransform(1, c->GetNode().Position(), delta);
        }
    }
    c->SetSpriteMask(false, t);
    if (parts.rockets)
        for (Rocket* r : parts.rockets->Live())
            if (r->CheckVisible(i, j)) {
                // Outside a rocket hit the current count is used, so every cell filled so far can
                // be hit and later fills are spared.
                r->launchedAt = rocketLaunch_.value_or(fillCount_);
                r->SetInvisible(delta);
            }
    if (app_.Rules().bombs && parts.bombs)
        for (Bomb* b : parts.bombs->Live())
            if (b->CheckVisible(i, j)) parts.bombs->PoolObject(b, static_cast<float>(t));
    if (app_.Rules().timeBonuses && parts.timeBonuses)
        for (TimeAdd* m : parts.timeBonuses->Live())
            if (m->CheckVisible(i, j)) parts.timeBonuses->PoolObject(m, static_cast<float>(t));
}

// Lists the occupied cells row by row for saving. The item counts stay 0 when the mode lacks that
// item or no marker claims the cell.
std::vector<GameData::CellData> Cells::GetCellsData() const {
    std::vector<GameData::CellData> out;
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j)
            if (IsActiveCell(i, j)) {
                const Cell* c = At(i, j);
                // The last marker claiming the cell wins.
                int count = 0, addTime = 0;
                if (app_.Rules().bombs && parts.bombs)
                    for (const Bomb* b : parts.bombs->Live())
                        if (b->CheckVisible(i, j)) count = b->Count;
                if (app_.Rules().timeBonuses && parts.timeBonuses)
                    for (const TimeAdd* m : parts.timeBonuses->Live())
                        if (m->CheckVisible(i, j)) addTime = m->Count;
                out.emplace_back(i, j, c->IdSprite, static_cast<int>(c->Status()), count, addTime);
            }
    return out;
}
