#include "Scripts/flow/FocusPause.h"

#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/context/AppContext.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

void FocusPause::OnApplicationFocus(bool focused) {
    if (focused || !GetEngine().prefs().GetBool(KEY_PAUSE_ON_FOCUS_LOSS, true)) return;
    // Only a game in play: not over, not behind a dialog or a rewarded video, not already paused.
    if (app_.session.isGameOver || app_.idPopup != Popup::None || app_.isViewVideo || app_.session.isPauseGame) return;
    if (parts.ui) parts.ui->SettingClick();
}
