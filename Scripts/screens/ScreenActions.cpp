/*
 * Passes the screens' requests on to the services the app context holds, and logs a line or falls
 * back when one is absent. Two of the interstitial requests each read a one-shot flag in the
 * context: a false flag skips one ad and is set back to true. Going home ties these together, as
 * it stops tweens, saves, runs the caller's callback, asks for the ad and then fades out into the
 * scene load.
 */
#include "Scripts/screens/ScreenActions.h"

#include <string>

#include "SDKScripts/AdsFacade.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/leaderboard/DataServer.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/share/ShareNativeManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UITweens.h"

namespace screens {

void OpenLeaderBoard(AppContext& app) {
    if (DataServer* server = app.dataServer.get()) {
        server->Request(DataServer::ACTION_SHOW);
    } else if (LeaderBoard* board = app.leaderBoard.get()) {
        // Without the client there is nothing to ask: the screen shows its connection notice.
        board->Show();
        board->SetActiveLoading(false);
        board->SetActiveNoti(true);
    } else {
        tess::Log::Info("screens: no leaderboard in this run");
    }
}

void Share(AppContext& app) {
    if (ShareNativeManager* share = app.share.get())
        share->ShareNative();
    else
        tess::Log::Info("screens: sharing is not available in this run");
}

void OpenRate(AppContext& app) {
    if (ShareNativeManager* share = app.share.get())
        share->OpenRateGame();
    else
        tess::Log::Info("screens: the store page is not available in this run");
}

void OpenPolicy(AppContext& app) {
    if (ShareNativeManager* share = app.share.get())
        share->PolicyGame();
    else
        tess::Log::Info("screens: the store page is not available in this run");
}

void RequestInterstitial(AppContext& app) {
    if (AdsFacade* ads = app.ads.Facade())
        ads->ShowInterstitial();
    else
        tess::Log::Info("screens: no ad layer, the interstitial is skipped");
}

void RequestInterstitialUnlessHeldBack(AppContext& app) {
    // A true flag stays true, so ads keep coming. A false one costs exactly one request, because
    // the else branch restores it for the next call.
    if (app.isAllowShowVideo)
        RequestInterstitial(app);
    else
        app.isAllowShowVideo = true;
}

void RequestInterstitialUnlessSkipped(AppContext& app) {
    // Uses its own flag, so an ad skipped here does not use up the one held back for a home or
    // restart.
    if (app.isShowInterstitial)
        RequestInterstitial(app);
    else
        app.isShowInterstitial = true;
}

void FadeAndLoad(tess::Engine& engine, tess::Image* curtain, double seconds, const char* scene) {
    // Copied because the tween's callback runs after this function has returned, when the caller's
    // pointer may no longer be valid.
    const std::string name = scene;
    if (!curtain) {
        engine.LoadScene(name);
        return;
    }
    curtain->GetNode().SetActive(true);
    curtain->enabled = true;
    // The engine owns the tween, so it is there when the tween completes.
    tess::tw::ImageColor(*curtain, tess::Color::Black(), seconds).OnComplete([&engine, name] {
        engine.LoadScene(name);
    });
}

void GoHome(tess::Engine& engine, AppContext& app, const std::function<void()>& beforeCurtain) {
    // Must come before beforeCurtain and the fade: both may start tweens, and killing the fade's
    // tween would lose the scene load that hangs on its completion.
    engine.tweens.KillAll(false);
    Manager* manager = app.game.get();
    if (!app.session.isGameOver && manager) {
        manager->SaveGameData();
        manager->PutRecordAside();
    }
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (beforeCurtain) beforeCurtain();
    // Stays null without a manager, a blackOut or an image on it; FadeAndLoad then loads the menu
    // without a fade.
    tess::Image* curtain = nullptr;
    if (manager && manager->blackOut) curtain = manager->blackOut->GetComponent<tess::Image>();
    RequestInterstitialUnlessHeldBack(app);
    FadeAndLoad(engine, curtain, 0.5, "Menu");
}

}  // namespace screens
