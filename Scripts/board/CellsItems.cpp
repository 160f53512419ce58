// The board's special-item operations: placing bombs, time bonuses and rockets, counting them down,
// the game-over board and the continuation clearing.
#include <memory>

#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
// Side, in cells, of the square that EatCellsSaveMe shakes and then clears; both passes use it, so
// they cover the same cells.
constexpr int SAVE_ME_SIDE = 5;

// A filled cell without an item, by random draws; at most N^2 draws, and a hit on the last one is
// not used, so an almost full board of items gets no new one.
bool FindItemCell(const Cells& cells, model::RulesStream& random, int& row, int& col) {
    const int n = cells.Size();
    const int limit = n * n;
    int count = 0;
    bool found = false;
    // Each pass draws a row and then a column from the given stream. On 8 x 8 that is at most 64
    // passes, and a hit on pass 64 leaves count equal to limit, so the result is false. row and
    // col hold the last draw even then, so callers must test the result first.
    while (!found && count < limit) {
        ++count;
        row = random.Range(0, n);
        col = random.Range(0, n);
        const Cell* c = cells.At(row, col);
        found = c && c->Filled() && !c->IsBomb() && !c->IsRocket() && !c->IsAddTime();
    }
    return limit > 0 && count < limit;
}

tess::Vec3 InFront(tess::Vec3 p, float dz) { return {p.x, p.y, p.z - dz}; }

// Marks the cell as an item's and draws its front sprite at 200/255, about 78% opacity.
// CheckAddTime undoes both when a time bonus runs out.
void DimForItem(Cell& c, model::CellStatus status) {
    c.status = status;
    if (c.sprFront) c.sprFront->color = tess::Color(1, 1, 1, 200.0f / 255.0f);
}
}  // namespace

// True means a cell was found and marked, whether or not the pool handed out a bomb. The count
// starts at 10 and CheckExplose takes one off, so the tenth countdown brings it to 0.
bool Cells::SetActiveBomb(model::RulesStream& rules) {
    int a = 0, b = 0;
    if (!FindItemCell(*this, rules, a, b)) return false;
    Cell* c = At(a, b);
    // No null check is needed: FindItemCell succeeds only on a cell that At returned.
    DimForItem(*c, model::CellStatus::Bomb);
    if (parts.bombs) {
        if (Bomb* bomb = parts.bombs.get()->GetObjectForType()) {
            bomb->SetTransform(InFront(c->GetNode().Position(), 0.3f), a, b);
            bomb->SetCount(10);
        }
    }
    return true;
}

// Places a bomb with a given count. Unlike SetActiveBomb, it leaves the cell's status and colour
// as they are.
void Cells::CreateBomb(int i, int j, int count) {
    Cell* c = At(i, j);
    if (!c || !parts.bombs) return;
    if (Bomb* bomb = parts.bombs.get()->GetObjectForType()) {
        bomb->SetTransform(InFront(c->GetNode().Position(), 0.1f), i, j);
        bomb->SetCount(count);
    }
}

// Takes one off each live bomb that is not eaten, in list order, and stops at the first that goes
// off; bombs after it keep their count for this call. A bomb at 0 goes off only if its cell is
// still filled.
bool Cells::CheckExplose() {
    if (!parts.bombs) return false;
    for (Bomb* bomb : parts.bombs->Live()) {
        if (bomb->IsEat) continue;
        bomb->SetCount(bomb->Count - 1);
        if (bomb->Count <= 0 && IsActiveCell(bomb->IBomb, bomb->JBomb)) {
            bomb->SetState(Bomb::STATE_EXPLODE);
            return true;
        }
    }
    return false;
}

// Lowers no count, so looking for a spent bomb costs the others no move. The first match goes off
// and ends the search.
bool Cells::ExplodeSpentBomb() {
    if (!parts.bombs) return false;
    for (Bomb* bomb : parts.bombs->Live()) {
        if (bomb->IsEat || bomb->Count > 0 || !IsActiveCell(bomb->IBomb, bomb->JBomb)) continue;
        bomb->SetState(Bomb::STATE_EXPLODE);
        return true;
    }
    return false;
}

// Places up to max bonuses; a round that finds no cell is skipped and draws no time. The cell is
// drawn before the time from the same stream, so swapping the two would change both results.
void Cells::SetActiveAddTime(int max, model::RulesStream& random) {
    for (int k = 0; k < max; ++k) {
        int a = 0, b = 0;
        if (FindItemCell(*this, random, a, b)) CreateAddTime(a, b, random.Range(5, 11));
    }
}

void Cells::CreateAddTime(int i, int j, int time) {
    Cell* c = At(i, j);
    if (!c) return;
    // Done before the pool is asked, so the cell counts as a time bonus even if no marker is shown
    // on it.
    DimForItem(*c, model::CellStatus::TimeBonus);
    if (!parts.timeBonuses) return;
    if (TimeAdd* marker = parts.timeBonuses.get()->GetObjectForType()) {
        marker->SetCount(time);
        marker->SetTransform(InFront(c->GetNode().Position(), 0.3f), i, j);
    }
}

// Takes one off each marker that is not eaten. At 0 the tile stays on the board: it becomes a
// plain jewel in full colour again and only the marker goes back to the pool. A count of 1
// therefore ends on the next call.
void Cells::CheckAddTime() {
    if (!parts.timeBonuses) return;
    for (TimeAdd* marker : parts.timeBonuses->Live()) {
        if (marker->IsEat) continue;
        marker->SetCount(marker->Count - 1);
        if (marker->Count > 0) continue;
        if (Cell* c = At(marker->IAddTime, marker->JAddTime)) {
            c->status = model::CellStatus::Jewel;
            if (c->sprFront) c->sprFront->color = tess::Color::White();
        }
        parts.timeBonuses->PoolObject(marker, 0);
    }
}

void Cells::SetActiveRocket(int max, model::RulesStream& random) {
    for (int k = 0; k < max; ++k) {
        int a = 0, b = 0;
        if (FindItemCell(*this, random, a, b)) CreateRocket(a, b);
    }
}

// The cell takes the rocket status first, whether or not a rocket can be had from the pool.
void Cells::CreateRocket(int i, int j) {
    Cell* c = At(i, j);
    if (!c) return;
    DimForItem(*c, model::CellStatus::Rocket);
    if (!parts.rockets) return;
    if (Rocket* rocket = parts.rockets.get()->GetRocket())
        rocket->SetTransform(InFront(c->GetNode().Position(), 0.3f), i, j);
}

// Cells of one row share the same value: 0 for row 0, up to 0.7 for row 7 on an 8 x 8 board.
void Cells::GameOverEffect() {
    for (int i = 0; i < Size(); ++i)
        for (int j = 0; j < Size(); ++j)
            if (IsActiveCell(i, j)) At(i, j)->Clear(i * 0.1);
}

// Shakes the filled cells of the square that starts at row xRandom, column yRandom, and clears the
// whole square once the last shake ends. Parts of the square off the board are skipped.
void Cells::EatCellsSaveMe(int xRandom, int yRandom) {
    struct Run {
        int countCell = 0;
        unsigned epoch = 0;
    };
    // Shared by the callbacks, which run after this method has returned: the number of cells still
    // shaking and the epoch at the start.
    auto run = std::make_shared<Run>();
    run->epoch = itemEpoch;
    tess::Ref<Cells> self(this);
    auto finish = [self, run, xRandom, yRandom] {
        Cells* cells = self.get();
        if (!cells || cells->itemEpoch != run->epoch) return;  // a new game has begun meanwhile
        cells->app_.sound.PlaySound("erase", 0.6f);
        for (int i = xRandom; i < xRandom + SAVE_ME_SIDE; ++i)
            for (int j = yRandom; j < yRandom + SAVE_ME_SIDE; ++j) {
                const Cell* c = cells->At(i, j);
                if (!c) continue;
                // Empty cells are passed on too, with sprite 0, so every cell of the square that
                // exists goes through EatCell.
                cells->EatCell(i, j, 0, c->Filled() ? c->IdSprite : 0, false);
            }
        if (Manager* manager = cells->parts.manager.get())
            manager->ContinueAfterSaveMe();
        else
            cells->app_.session.isGameOver = false;
    };
    // Shake delays come from the engine's generator, not from a RulesStream, so this effect takes
    // no draws from the rules.
    tess::Random& random = GetEngine().random;
    for (int i = xRandom; i < xRandom + SAVE_ME_SIDE; ++i)
        for (int j = yRandom; j < yRandom + SAVE_ME_SIDE; ++j) {
            if (!IsActiveCell(i, j)) continue;
            Cell* c = At(i, j);
            ++run->countCell;
            tess::Ref<tess::Node> node(&c->GetNode());
            // Reduced motion: the cells stand still for the shake's time (its draws are made all the same).
            const float strength = motion::Reduced(c->GetNode()) ? 0.0f : 10.0f;
            // With a delay of 0.1 to 0.3 s and 1.5 s of shaking, no shake can end before the loop
            // has counted all its cells, so the count cannot reach 0 early.
            tess::tw::ShakeRotation(c->GetNode(), 1.5, strength, 10, 90, true)
                .SetDelay(random.Range(0.1f, 0.3f))
                .OnComplete([node, run, finish] {
                    // Lowered before the node is checked, so a cell that is gone cannot hold up
                    // the finish.
                    --run->countCell;
                    if (tess::Node* n = node.get()) {
                        tess::tw::KillTweens(*n);
                        n->localRotation = 0;
                    }
                    if (run->countCell > 0) return;
                    finish();
                });
        }
    // Nothing to shake would leave the game waiting forever: clear at once.
    if (run->countCell == 0) finish();
}
