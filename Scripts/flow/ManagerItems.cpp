#include "Scripts/flow/Manager.h"

#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"

// Bombs, time bonuses, rockets and the continuation clearing.

void Manager::CreateBomb() {
    if (Data::idTypeGame != 11 || !Cells::instance) return;
    ++countStep;
    if (countStep > 5 && Cells::instance->SetActiveBomb(Rules())) {
        SoundManager::PlaySound("boomActive", 1.0f);
        countStep = 0;
    }
}

void Manager::CheckBomb() {
    if (Data::idTypeGame != 11 || !Cells::instance) return;
    if (Cells::instance->CheckExplose()) EndByExplosion();
}

void Manager::EndByExplosion() {
    SoundManager::PlaySound("boomBreak", 1.0f);
    DecideEnd();
    SetTxtEnd(true, false);
    Data::isPauseGame = true;
    tess::Ref<Cells> cells(Cells::instance);
    const unsigned epoch = Cells::instance->itemEpoch;
    tess::tw::DelayedCall(1.0, [this, cells, epoch] {
        // A game restarted within that second is not ended by the old bomb.
        if (cells && cells->itemEpoch == epoch) GameOverFunction();
    }, this);
}

void Manager::CreateAddTime() {
    if (Data::idTypeGame != 9 || !Cells::instance) return;
    model::RulesStream& random = Rules();
    const int r = random.Range(1, 1000);
    if (r % 100 < 20) Cells::instance->SetActiveAddTime(random.Range(1, 5), random);
}

void Manager::CreateRocket() {
    if (!Cells::instance) return;
    model::RulesStream& random = Rules();
    const int r = random.Range(1, 1000);
    if (r % 100 <= 4) Cells::instance->SetActiveRocket(random.Range(1, 5), random);
}

void Manager::SaveMeEat() {
    if (!Cells::instance) return;
    // The 5 x 5 square never reaches the last row or column.
    RecordContinuation();
    model::RulesStream& random = Rules();
    const int n = Data::MATRIX_N;
    const int x = random.Range(0, n - 5);
    const int y = random.Range(0, n - 5);
    Cells::instance->EatCellsSaveMe(x, y);
}

void Manager::HoldCountdown(ClockHold reason, bool held) {
    if (Data::idTypeGame == 9 && TimeCount::instance) TimeCount::instance->Hold(reason, held);
}

void Manager::StartCountdown(float seconds) {
    if (Data::idTypeGame == 9 && TimeCount::instance) TimeCount::instance->SetActive(true, seconds);
}

float Manager::CountdownSecondsLeft() const {
    if (Data::idTypeGame == 9 && TimeCount::instance) return TimeCount::instance->countTimeLeft;
    return 0;
}

void Manager::RestoreItem(const GameData& data, size_t cellIndex, bool fromHelpBoard) {
    Cells* cells = Cells::instance;
    if (!cells || cellIndex >= data.cells.size()) return;
    const GameData::CellData& c = data.cells[cellIndex];
    if (!cells->OnBoard(c.i, c.j)) return;
    if (c.status == 3 && Data::idTypeGame == 11) cells->CreateBomb(c.i, c.j, c.count);
    if (c.status == 4) cells->CreateRocket(c.i, c.j);
    // Help boards carry no time bonuses.
    if (c.status == 5 && Data::idTypeGame == 9 && !fromHelpBoard) cells->CreateAddTime(c.i, c.j, c.addTime);
}

void Manager::BoardGameOverEffect() {
    if (Cells::instance) Cells::instance->GameOverEffect();
}

void Manager::DestroyItems() {
    if (PoolsRocket::instance) PoolsRocket::instance->PoolObject();
    if (PoolsBomb::instance) PoolsBomb::instance->PoolObject();
    if (PoolAddTime::instance) PoolAddTime::instance->PoolObject();
}

void Manager::DestroyGameOverTiles() {
    if (PoolsBlockEnd::instance) PoolsBlockEnd::instance->PoolObject();
}
