#include "Scenes/GameAdLink.h"

#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"

AdGameLink GameAdLink(AppContext& app) {
    AdGameLink link;
    // Coming back from a rewarded video, with a piece in hand, in the middle of a clearing wave or a
    // dialog animation is no moment for a full-screen ad.
    link.mayInterrupt = [&app] {
        const Manager* game = app.game.get();
        const bool pieceHeld = game && game->IsPieceHeld();
        const Cells* cells = game ? game->parts.cells.get() : nullptr;
        const bool waveRunning = cells && cells->IsWaveRunning();
        return !(app.isViewVideo || app.session.isPlayEffect || pieceHeld || waveRunning);
    };
    link.rewardStarting = [&app] { app.isViewVideo = true; };
    // Without a game scene there is no offer pending and nothing to continue or end.
    link.rewardEnded = [&app](RewardOutcome outcome) {
        Manager* game = app.game.get();
        if (outcome == RewardOutcome::Completed) {
            if (game) game->SaveMeEat();
            return;
        }
        if (game) {
            game->SetTxtEnd(true, true);
            game->GameOverFunction();
        }
        app.isShowInterstitial = false;
    };
    return link;
}
