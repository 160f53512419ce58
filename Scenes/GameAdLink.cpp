#include "Scenes/GameAdLink.h"

#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/flow/Manager.h"

AdGameLink GameAdLink() {
    AdGameLink link;
    // Coming back from a rewarded video, with a piece in hand, in the middle of a clearing wave or a
    // dialog animation is no moment for a full-screen ad.
    link.mayInterrupt = [] {
        const bool pieceHeld = Manager::instance && Manager::instance->isBlockTouched;
        const bool waveRunning = Cells::instance && Cells::instance->IsWaveRunning();
        return !(Data::isViewVideo || Data::isPlayEffect || pieceHeld || waveRunning);
    };
    link.rewardStarting = [] { Data::isViewVideo = true; };
    // Without a game scene there is no offer pending and nothing to continue or end.
    link.rewardEnded = [](RewardOutcome outcome) {
        if (outcome == RewardOutcome::Completed) {
            if (Manager::instance) Manager::instance->SaveMeEat();
            return;
        }
        if (Manager::instance) {
            Manager::instance->SetTxtEnd(true, true);
            Manager::instance->GameOverFunction();
        }
        Data::isShowInterstitial = false;
    };
    return link;
}
