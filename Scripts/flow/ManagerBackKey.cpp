#include "Scripts/flow/Manager.h"

#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"

// The back key in the game scene acts on the dialog in front (Data::idPopup).
void Manager::HandleBackKey() {
    const int popup = Data::idPopup;
    if (popup <= 0 || popup > 11) {
        if (GamePlayUI::instance) GamePlayUI::instance->SettingClick();
    }
}
