#pragma once
// The "scripted" network: outcomes chosen by tests, or by the runner's settings under "scriptedAds":
//
//   "scriptedAds": {
//     "interstitialReady": true,      a load makes an interstitial ready (false: loads stay silent)
//     "interstitialOutcome": "close", what a show does: "close" (opened, shown, closed),
//                                     "showFail" (show-failed event) or "hold" (opened and shown; the
//                                     ad stays up until CloseInterstitial())
//     "rewardReady": true,            a rewarded load makes a video available
//     "rewardOutcome": "complete",    "complete" (opened, rewarded, closed), "cancel" (opened, closed),
//                                     "showFail" (show-failed event) or "hold" (opened; FinishRewarded())
//     "loadError": false,             every interstitial load fails (code 509), rewarded loads report
//                                     unavailable, banner loads fail
//     "bannerLoadError": false,       banner loads fail
//     "initCompletes": true,          the mediation service reports its initialisation as completed
//     "appOpenReady": true,           an app-open load succeeds (false: it fails with "no fill")
//     "appOpenOutcome": "close",      "close" (opened, impression, paid, closed), "presentFail" or "hold"
//     "revenue": 0.001                revenue of each impression; null or negative: absent
//   }
//
// Every event is delivered through the scheduler (later, on the main thread). Impressions are raised
// when an interstitial is shown, a rewarded video opens and a banner loads.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ads/AdMediation.h"
#include "services/ads/MobileAds.h"

namespace tess::ads {

struct ScriptedAdScript {
    bool interstitialReady = true;
    std::string interstitialOutcome = "close";
    bool rewardReady = true;
    std::string rewardOutcome = "complete";
    bool loadError = false;
    bool bannerLoadError = false;
    bool initCompletes = true;
    bool appOpenReady = true;
    std::string appOpenOutcome = "close";
    std::optional<double> revenue = 0.001;

    // Members of the wrong type or with unknown values are logged and keep their defaults.
    static ScriptedAdScript FromJson(const nlohmann::json* value);
};

class ScriptedAdMediation : public AdMediation {
public:
    explicit ScriptedAdMediation(ScriptedAdScript s = {}) : script(std::move(s)) {}
    std::string NetworkName() const override { return "scripted"; }

    ScriptedAdScript script;

    // Test controls.
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardAvailable(bool available) { rewardAvailable_ = available; }
    // Closes an interstitial held on screen.
    void CloseInterstitial();
    // Ends a held rewarded video: with the reward event first when it was watched.
    void FinishRewarded(VideoEnd end);
    void RaiseImpression(std::optional<ImpressionData> data);
    bool InterstitialOnScreen() const { return interstitialShowing_; }
    bool RewardedOnScreen() const { return rewardedShowing_; }

protected:
    void DoInit(const std::vector<AdUnitKind>& kinds) override;
    void DoLoadInterstitial() override;
    bool InterstitialReady() const override { return interstitialReady_; }
    void DoShowInterstitial(const std::string& placement) override;
    void DoLoadRewardedVideo() override;
    bool RewardedAvailable() const override { return rewardAvailable_; }
    void DoShowRewardedVideo(const std::string& placement) override;
    void DoLoadBanner(BannerPosition position) override;

private:
    std::optional<ImpressionData> Impression(AdUnitKind kind) const;
    bool initialised_ = false;
    bool interstitialReady_ = false;
    bool rewardAvailable_ = false;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
};

class ScriptedAppOpenAd : public AppOpenAd {
public:
    ScriptedAppOpenAd(Scheduler later, std::string outcome) : later_(std::move(later)), outcome_(std::move(outcome)) {}
    int ShowCount() const { return shows_; }
    // Dismisses a held ad.
    void Dismiss();

protected:
    void DoShow() override;

private:
    Scheduler later_;
    std::string outcome_;
    int shows_ = 0;
};

class ScriptedMobileAds : public MobileAds {
public:
    explicit ScriptedMobileAds(ScriptedAdScript s = {}) : script(std::move(s)) {}
    std::string NetworkName() const override { return "scripted"; }

    ScriptedAdScript script;
    // The ad handed out by the last successful load.
    std::shared_ptr<ScriptedAppOpenAd> lastAd;
    int loadCount = 0;

protected:
    void DoLoadAppOpen(const std::string& unitId, AppOpenCompletion completion) override;
    void DoLoadNative(const std::string& unitId, NativeCompletion completion) override;
};

}  // namespace tess::ads
