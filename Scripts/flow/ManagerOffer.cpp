#include "Scripts/flow/Manager.h"

#include "SDKScripts/AdsFacade.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/TipController.h"
#include "engine/core/Log.h"

// The continuation offer's two outside questions (is a rewarded video ready, show the offer) and the
// first-visit tip of the special modes.

bool Manager::RewardReady() const {
    AdsFacade* ads = app_.ads.Facade();
    return ads && ads->IsLoadedReward();
}

bool Manager::FullScreenAdOnScreen() const {
    const AdsFacade* ads = app_.ads.Facade();
    return ads && ads->FullScreenAdOnScreen();
}

void Manager::ShowContinueOffer() {
    if (parts.saveMe) {
        parts.saveMe->Show();
        return;
    }
    // No offer on screen means nobody could accept it: the game ends as if it had been refused.
    tess::Log::Warning("Manager: no continuation dialog in this scene; the game ends");
    SetTxtEnd(true, true);
    GameOverFunction();
}

void Manager::ShowModeTipIfNeeded() {
    if (TipController* tip = parts.tip.get(); tip && tip->TipDue()) tip->SetActive(true);
}
