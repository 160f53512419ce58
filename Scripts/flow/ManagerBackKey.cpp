#include "Scripts/flow/Manager.h"

#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "engine/scene/Node.h"

// The back key in the game scene acts on the dialog in front (Data::idPopup).
void Manager::HandleBackKey() {
    const int popup = Data::idPopup;
    if (popup == ReplayViewer::POPUP_REPLAY) {
        if (ReplayViewer* viewer = ReplayViewer::In(GetNode().GetScene())) viewer->BackKey(popup);
        return;
    }
    if (popup <= 0 || popup > 11) {
        if (GamePlayUI::instance) GamePlayUI::instance->SettingClick();
        return;
    }
    switch (popup) {
        case 1:
            if (Setting::instance) Setting::instance->ResumeButton();
            break;
        case GameOver::POPUP_GAME_OVER:
            if (GameOver::instance) GameOver::instance->ReSetButton();
            break;
        case LeaderBoard::POPUP_BOARD:
        case LeaderBoard::POPUP_NOTI:
        case LeaderBoard::POPUP_RENAME:
            LeaderBoard::BackKey(popup);
            break;
        case SaveMe::POPUP_SAVE_ME:
            // Declining by the back key is the same as the refuse button.
            if (SaveMe::instance) SaveMe::instance->ButtonNoThanks();
            break;
        case HighScore::POPUP_HIGH_SCORE:
            if (HighScore::instance) HighScore::instance->SetActive(false, 0);
            break;
        case TipController::POPUP_TIP:
            if (TipController::instance) TipController::instance->SetActive(false);
            break;
        default:  // 6, 8, 9: nothing
            break;
    }
}
