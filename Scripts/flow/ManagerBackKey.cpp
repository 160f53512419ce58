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
            if (parts.ui) parts.ui->SettingClick();
            break;
        case Popup::Setting:
            if (parts.setting) parts.setting->ResumeButton();
            break;
        case Popup::GameOver:
            if (parts.gameOver) parts.gameOver->ReSetButton();
            break;
        case Popup::LeaderBoard:
        case Popup::LeaderBoardNotice:
        case Popup::Rename:
            if (parts.leaderBoard) parts.leaderBoard->BackKey(popup);
            break;
        case Popup::SaveMe:
            // Declining by the back key is the same as the refuse button.
            if (parts.saveMe) parts.saveMe->ButtonNoThanks();
            break;
        case Popup::HighScore:
            if (parts.highScore) parts.highScore->SetActive(false, 0);
            break;
        case Popup::Tip:
            if (parts.tip) parts.tip->SetActive(false);
            break;
        case Popup::Statistics:  // only the menu has the statistics screen
            break;
    }
}
