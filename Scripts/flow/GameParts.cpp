/*
 * Passes one bundle of weak handles to the live parts of the screen, so each of them can reach the
 * others. The bundle is copied by value, so a handle set in it after HandOut does not show up in
 * the copies already given.
 */
#include "Scripts/flow/GameParts.h"

#include "Scripts/board/Cells.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/board/ScoreAndEffect.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBlockEnd.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/visual/FlashLight.h"

namespace {
template <class T>
void Give(const tess::Ref<T>& to, const GameParts& parts) {
    // A part that is already gone gives null here and is skipped.
    if (T* part = to.get()) part->parts = parts;
}
}  // namespace

void GameParts::HandOut() const {
    Give(manager, *this);
    // The board takes its copy through a method of its own, so it does not go through Give.
    if (Cells* board = cells.get()) board->SetParts(*this);
    Give(ui, *this);
    Give(scoreAndEffect, *this);
    Give(shadows, *this);
    Give(cracks, *this);
    Give(bombs, *this);
    Give(timeBonuses, *this);
    Give(rockets, *this);
    Give(endTiles, *this);
    Give(timer, *this);
    Give(gameOver, *this);
    Give(saveMe, *this);
    Give(setting, *this);
    Give(tip, *this);
    Give(light, *this);
}
