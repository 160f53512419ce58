#include "Scripts/flow/Manager.h"

#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"

// The back key in the game scene acts on the dialog in front (app_.idPopup).
void Manager::HandleBackKey() {
    const Popup popup = app_.idPopup;
    switch (popup) {
        case Popup::None:
            if (GamePlayUI::instance) GamePlayUI::instance->SettingClick();
            break;
        case Popup::Setting:
            if (Setting::instance) Setting::instance->ResumeButton();
            break;
        case Popup::GameOver:
            if (GameOver::instance) GameOver::instance->ReSetButton();
            break;
        case Popup::LeaderBoard:
        case Popup::LeaderBoardNotice:
        case Popup::Rename:
            LeaderBoard::BackKey(popup);
            break;
        case Popup::SaveMe:
            // Declining by the back key is the same as the refuse button.
            if (SaveMe::instance) SaveMe::instance->ButtonNoThank();
            break;
        case Popup::HighScore:
            if (HighScore::instance) HighScore::instance->SetActive(false, 0);
            break;
        case Popup::Tip:
            if (TipController::instance) TipController::instance->SetActive(false);
            break;
    }
}
