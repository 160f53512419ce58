#include "Scripts/screens/ScreenActions.h"

#include <string>

#include "SDKScripts/AdsFacade.h"
#include "Scripts/board/Data.h"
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

void OpenLeaderBoard() {
    if (DataServer::instance) {
        DataServer::instance->Request(DataServer::ACTION_SHOW);
    } else if (LeaderBoard::instance) {
        // Without the client there is nothing to ask: the screen shows its connection notice.
        LeaderBoard::instance->Show();
        LeaderBoard::instance->SetActiveLoading(false);
        LeaderBoard::instance->SetActiveNoti(true);
    } else {
        tess::Log::Info("screens: no leaderboard in this run");
    }
}

void Share() {
    if (ShareNativeManager::Instance)
        ShareNativeManager::Instance->ShareNative();
    else
        tess::Log::Info("screens: sharing is not available in this run");
}

void OpenRate() {
    if (ShareNativeManager::Instance)
        ShareNativeManager::Instance->OpenRateGame();
    else
        tess::Log::Info("screens: the store page is not available in this run");
}

void OpenPolicy() {
    if (ShareNativeManager::Instance)
        ShareNativeManager::Instance->PolicyGame();
    else
        tess::Log::Info("screens: the store page is not available in this run");
}

void RequestInterstitial() {
    if (AdsFacade::instance)
        AdsFacade::instance->ShowInterstitial();
    else
        tess::Log::Info("screens: no ad layer, the interstitial is skipped");
}

void FadeAndLoad(tess::Image* curtain, double seconds, const char* scene) {
    tess::Engine* engine = tess::Engine::instance;
    if (!engine) return;
    const std::string name = scene;
    if (!curtain) {
        engine->LoadScene(name);
        return;
    }
    curtain->GetNode().SetActive(true);
    curtain->enabled = true;
    tess::tw::ImageColor(*curtain, tess::Color::Black(), seconds).OnComplete([name] {
        if (tess::Engine::instance) tess::Engine::instance->LoadScene(name);
    });
}

void GoHome(const std::function<void()>& beforeCurtain) {
    tess::Engine* engine = tess::Engine::instance;
    if (!engine) return;
    engine->tweens.KillAll(false);
    Manager* manager = Manager::instance;
    if (!Data::isGameOver && manager) {
        manager->SaveGameData();
        manager->PutRecordAside();
    }
    if (beforeCurtain) beforeCurtain();
    tess::Image* curtain = nullptr;
    if (manager && manager->blackOut) curtain = manager->blackOut->GetComponent<tess::Image>();
    if (Data::isAllowShowVideo)
        RequestInterstitial();
    else
        Data::isAllowShowVideo = true;
    FadeAndLoad(curtain, 0.5, "Menu");
}

}  // namespace screens
