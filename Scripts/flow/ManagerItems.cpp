/*
 * Places bombs, time bonuses and rockets on the board by chance, ends the game when a bomb goes
 * off, and passes holds and starts on to the timer. Chance comes from Rules(), the stream kept in
 * the game's record, so adding, dropping or reordering a draw shifts the later ones. RestoreItem
 * leaves chance out and puts saved items back at their own cells.
 */
#include "Scripts/flow/Manager.h"

#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"

// Bombs, time bonuses, rockets and the continuation clearing.

void Manager::CreateBomb() {
    if (!app_.Rules().bombs || !parts.cells) return;
    // The sixth call after a reset is the first to try, as countStep is then 6 and past 5. It
    // returns to 0 only when SetActiveBomb succeeds, so a failed try is repeated at the next call.
    ++countStep;
    if (countStep > 5 && parts.cells->SetActiveBomb(Rules())) {
        app_.sound.PlaySound("boomActive", 1.0f);
        countStep = 0;
    }
}

void Manager::CheckBomb() {
    if (!app_.Rules().bombs || !parts.cells) return;
    if (parts.cells->CheckExplose()) EndByExplosion();
}

void Manager::EndByExplosion() {
    app_.sound.PlaySound("boomBreak", 1.0f);
    DecideEnd();
    SetTxtEnd(true, false);
    app_.session.isPauseGame = true;
    tess::Ref<Cells> cells(parts.cells);
    // Read now and compared after the delay; the ref is tested first there because the board may
    // be gone by then.
    const unsigned epoch = parts.cells->itemEpoch;
    tess::tw::DelayedCall(
        1.0,
        [this, cells, epoch] {
            // A game restarted within that second is not ended by the old bomb.
            if (cells && cells->itemEpoch == epoch) GameOverFunction();
        },
        *this);
}

void Manager::CreateAddTime() {
    if (!app_.Rules().timeBonuses || !parts.cells) return;
    model::RulesStream& random = Rules();
    const int r = random.Range(1, 1000);
    // Remainders 0 to 19 pass, about one call in five: 315 leaves 15 and passes, 342 leaves 42 and
    // does not. The second draw is made only on a pass.
    if (r % 100 < 20) parts.cells->SetActiveAddTime(random.Range(1, 5), random);
}

void Manager::CreateRocket() {
    if (!parts.cells) return;
    model::RulesStream& random = Rules();
    const int r = random.Range(1, 1000);
    // Remainders 0 to 4 pass, about one call in twenty.
    if (r % 100 <= 4) parts.cells->SetActiveRocket(random.Range(1, 5), random);
}

void Manager::SaveMeEat() {
    if (!parts.cells) return;
    // The 5 x 5 square never reaches the last row or column.
    RecordContinuation();
    model::RulesStream& random = Rules();
    const int n = app_.layout.MATRIX_N;
    const int x = random.Range(0, n - 5);
    const int y = random.Range(0, n - 5);
    parts.cells->EatCellsSaveMe(x, y);
}

void Manager::HoldCountdown(ClockHold reason, bool held) {
    if (app_.Rules().timeBonuses && parts.timer) parts.timer->Hold(reason, held);
}

void Manager::StartCountdown(float seconds) {
    if (app_.Rules().timeBonuses && parts.timer) parts.timer->SetActive(true, seconds);
}

// A mode without a clock and a scene without a timer both give 0, so 0 alone does not mean that
// time has run out.
float Manager::CountdownSecondsLeft() const {
    if (app_.Rules().timeBonuses && parts.timer) return parts.timer->countTimeLeft;
    return 0;
}

// LoadGameData activates the cell first and then calls this for its item. An index past the list
// or a position off the board is ignored, and rockets alone come back without asking the rules.
void Manager::RestoreItem(const GameData& data, size_t cellIndex, bool fromHelpBoard) {
    Cells* cells = parts.cells.get();
    if (!cells || cellIndex >= data.cells.size()) return;
    const GameData::CellData& c = data.cells[cellIndex];
    if (!cells->OnBoard(c.i, c.j)) return;
    if (c.Status() == model::CellStatus::Bomb && app_.Rules().bombs) cells->CreateBomb(c.i, c.j, c.count);
    if (c.Status() == model::CellStatus::Rocket) cells->CreateRocket(c.i, c.j);
    // Help boards carry no time bonuses.
    if (c.Status() == model::CellStatus::TimeBonus && app_.Rules().timeBonuses && !fromHelpBoard)
        cells->CreateAddTime(c.i, c.j, c.addTime);
}

void Manager::BoardGameOverEffect() {
    if (parts.cells) parts.cells->GameOverEffect();
}

// The end tiles stay; they go separately through DestroyGameOverTiles.
void Manager::DestroyItems() {
    if (parts.rockets) parts.rockets->PoolObject();
    if (parts.bombs) parts.bombs->PoolObject();
    if (parts.timeBonuses) parts.timeBonuses->PoolObject();
}

void Manager::DestroyGameOverTiles() {
    if (parts.endTiles) parts.endTiles->PoolObject();
}
