#include "Scripts/flow/Manager.h"

#include "SDKScripts/AdsFacade.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/TipController.h"
#include "engine/core/Log.h"

// The continuation offer's two outside questions (is a rewarded video ready, show the offer) and the
// first-visit tip of the special modes.

bool Manager::RewardReady() const { return AdsFacade::instance && AdsFacade::instance->IsLoadedReward(); }

bool Manager::FullScreenAdOnScreen() const { return AdsFacade::instance && AdsFacade::instance->FullScreenAdOnScreen(); }

void Manager::ShowContinueOffer() {
    if (SaveMe::instance) {
        SaveMe::instance->Show();
        return;
    }
    // No offer on screen means nobody could accept it: the game ends as if it had been refused.
    tess::Log::Warning("Manager: no continuation dialog in this scene; the game ends");
    SetTxtEnd(true, true);
    GameOverFunction();
}

void Manager::ShowModeTipIfNeeded() {
    if (TipController* tip = TipController::instance; tip && tip->TipDue()) tip->SetActive(true);
}
