/*
 * Counts the score and best texts towards their targets and opens the settings panel, which also
 * pauses the game.
 */
#include "Scripts/board/GamePlayUI.h"

#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/Setting.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ui/Text.h"

GamePlayUI::GamePlayUI(AppContext& app)
    : app_(app), score_(*this, COUNT_TIME, ShowInText(txtScore)), best_(*this, COUNT_TIME, ShowInText(txtBest)) {}

void GamePlayUI::SetScore(int target) { score_.CountTo(target); }

void GamePlayUI::DelayCount(double seconds) {
    // Only a count that has not advanced yet is held back; one already under way runs on.
    if (auto t = score_.Running().Lock(); t && t->IsActive() && t->Elapsed() == 0) t->SetDelay(seconds);
}

void GamePlayUI::SetBest(int target) { best_.CountTo(target); }

void GamePlayUI::ResetScore() {
    // The stored best is set directly, so the later SetBest counts from that value to itself.
    best_.SetValue(GetEngine().prefs().GetInt(app_.KEY_BEST_SCORE, 0));
    SetScore(0);
    SetBest(best_.Value());
}

void GamePlayUI::SettingClick() {
    // No pause panel behind a dialog, over the continuation offer or once the game is ending.
    if (app_.session.isPauseGame || app_.session.isPlayEffect || app_.session.isGameOver || app_.idPopup != Popup::None)
        return;
    // The popup id and both flags are each tested above, so a second click does nothing while they
    // are set.
    app_.idPopup = Popup::Setting;
    app_.session.isPlayEffect = true;
    app_.session.isPauseGame = true;
    if (parts.setting) parts.setting->SetActive(true);
}
