/*
 * Passes the screens' ad requests to the interstitial and rewarded owners and tracks whether an
 * answer is still due. Each request raises a flag, hands over a listener and lowers the flag when
 * that listener is called. A rewarded request also pauses the engine's tweens and tells the game;
 * both outcomes resume the tweens before the game hears the result.
 */
#include "SDKScripts/AdsFacade.h"

#include "SDKScripts/AdContext.h"
#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AppAdListener.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void AdsFacade::Awake() {
    tess::Scene& scene = GetNode().GetScene();
    // The run has one facade: a later one removes itself.
    if (!ads_.Claim(*this)) scene.Destroy(&GetNode());
    if (GetNode().Parent() != &scene.PersistentRoot()) scene.DontDestroyOnLoad(GetNode());
}

void AdsFacade::ShowInterstitial() {
    tess::Ref<AdsFacade> self(this);
    AppAdListener listener(*this);
    listener.onAdShowCompleted = [self] {
        tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdShowConpleted");
        if (self) self->interstitialShowing_ = false;
    };
    listener.onAdError = [self] {
        tess::Log::Info("AdsAppSDK - ShowInterstitial => onAdError");
        if (self) self->interstitialShowing_ = false;
    };
    // A cancelled interstitial ends like a failed one: both only lower the flag and write the same
    // log line.
    listener.onAdCancel = listener.onAdError;
    // Set before the request: an answer can come at once (none ready, too soon).
    interstitialShowing_ = true;
    ads_.Interstitial().ShowInterstitial(std::move(listener));
}

bool AdsFacade::FullScreenAdOnScreen() const {
    // The interstitial and reward flags are up from the request on, so this can be true shortly
    // before anything is visible. The start-up component may be absent, hence the null test.
    return interstitialShowing_ || rewardShowing_ || (ads_.Startup() && ads_.Startup()->IsShowingOpenAd());
}

bool AdsFacade::IsLoadedReward() { return ads_.Reward().rewardVideoReady(); }

void AdsFacade::ShowReward() {
    // Cleared on each request, so the result of an earlier video cannot pass for this one's.
    _isRewardCompleted = false;
    rewardShowing_ = true;
    // Tweens stop and the game is told before the request goes out, because an immediate answer
    // would otherwise resume them first and leave them paused afterwards.
    GetEngine().tweens.PauseAll();
    if (game.rewardStarting) game.rewardStarting();
    tess::Ref<AdsFacade> self(this);
    AppAdListener listener(*this);
    listener.onAdShowCompleted = [self] {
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
    ads_.Reward().ShowRewardedVideo(std::move(listener));
}

void AdsFacade::RewardCompleted() {
    rewardShowing_ = false;
    // Resumed before the callback, so tweens that the game pauses in rewardEnded stay paused.
    GetEngine().tweens.PlayAll();
    if (game.rewardEnded) game.rewardEnded(RewardOutcome::Completed);
}

void AdsFacade::RewardNotCompleted() {
    rewardShowing_ = false;
    GetEngine().tweens.PlayAll();
    if (game.rewardEnded) game.rewardEnded(RewardOutcome::NotCompleted);
}
