#include "SDKScripts/AdsFacade.h"

#include "SDKScripts/AppAdListener.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "Scripts/board/Data.h"
#include "Scripts/flow/Manager.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void AdsFacade::Awake() {
    tess::Scene& scene = GetNode().GetScene();
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        scene.Destroy(&GetNode());
    }
    if (GetNode().Parent() != &scene.PersistentRoot()) scene.DontDestroyOnLoad(GetNode());
}

void AdsFacade::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsFacade::ShowInterstitial() {
    AppAdListener listener(*this);
    listener.onAdShowConpleted = [] { tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdShowConpleted"); };
    listener.onAdError = [] { tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdError"); };
    listener.onAdCancel = [] { tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdError"); };
    InterstitialScript::Instance().ShowInterstitial(std::move(listener));
}

bool AdsFacade::IsLoadedReward() { return RewardVideoHelper::Instance().rewardVideoReady(); }

void AdsFacade::ShowReward() {
    _isRewardCompleted = false;
    GetEngine().tweens.PauseAll();
    Data::isViewVideo = true;
    tess::Ref<AdsFacade> self(this);
    AppAdListener listener(*this);
    listener.onAdShowConpleted = [self] {
        self->_isRewardCompleted = true;
        tess::Log::Info("AdsAppSDK - ShowRewardedVideo => onAdShowConpleted");
        self->RewardCompleted();
    };
    auto notCompleted = [self] {
        tess::Log::Info("AdsAppSDK - ShowRewardedVideo => onAdError");
        self->RewardNotCompleted();
    };
    listener.onAdError = notCompleted;
    listener.onAdCancel = notCompleted;
    RewardVideoHelper::Instance().ShowRewardedVideo(std::move(listener));
}

// Without a game scene there is no offer pending and nothing to continue or end.
void AdsFacade::RewardCompleted() {
    GetEngine().tweens.PlayAll();
    if (Manager::instance) Manager::instance->SaveMeEat();
}

void AdsFacade::RewardNotCompleted() {
    GetEngine().tweens.PlayAll();
    if (Manager::instance) {
        Manager::instance->SetTxtEnd(true, true);
        Manager::instance->GameOverFunction();
    }
    Data::isShowInterstitial = false;
}
