#pragma once
// The "house" network: the game's own ads, drawn in the window by HouseAdPresenter. Loads take a
// short while; with `fail` set every load fails (no fill). Impressions come from network "house" with
// the configured revenue (absent when none is configured).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "services/ads/AdMediation.h"
#include "services/ads/HouseAdPresenter.h"
#include "services/ads/MobileAds.h"

namespace tess::ads {

struct HouseAdConfig {
    bool fail = false;
    std::optional<double> revenue;
    std::string storeUrl;  // the advertised product's store page, opened by a click on the banner
};

class HouseAdMediation : public AdMediation {
public:
    static constexpr double kInitDelay = 0.5;
    static constexpr double kInterstitialLoad = 1.0;
    static constexpr double kRewardedLoad = 1.5;
    static constexpr double kBannerLoad = 0.5;

    HouseAdMediation(Ref<HouseAdPresenter> presenter, HouseAdConfig config)
        : presenter_(presenter), config_(std::move(config)) {}
    ~HouseAdMediation() override;
    std::string NetworkName() const override { return "house"; }

protected:
    void DoInit(const std::vector<AdUnitKind>& kinds) override;
    void DoLoadInterstitial() override;
    bool InterstitialReady() const override { return interstitialReady_; }
    void DoShowInterstitial(const std::string& placement) override;
    void DoLoadRewardedVideo() override;
    bool RewardedAvailable() const override { return rewardAvailable_; }
    void DoShowRewardedVideo(const std::string& placement) override;
    void DoLoadBanner(BannerPosition position) override;
    void DoHideBanner() override;
    void DoDestroyBanner() override;

private:
    bool Busy() const;
    void Impression(AdUnitKind kind);
    void BannerClicked();
    Ref<HouseAdPresenter> presenter_;
    HouseAdConfig config_;
    bool initialised_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool rewardAvailable_ = false;
    bool rewardLoading_ = false;
};

class HouseAppOpenAd : public AppOpenAd {
public:
    // The card's caption: the opening of the game, then a return to it.
    static constexpr const char* kFirstCaption = "Ready to play?";
    static constexpr const char* kReturnCaption = "Welcome back";

    // `shown` counts the app-open cards shown in this run, shared by every app-open ad of the network.
    HouseAppOpenAd(Ref<HouseAdPresenter> presenter, Scheduler later, HouseAdConfig config, std::shared_ptr<int> shown)
        : presenter_(presenter), later_(std::move(later)), config_(config), shown_(std::move(shown)) {}

protected:
    void DoShow() override;

private:
    Ref<HouseAdPresenter> presenter_;
    Scheduler later_;
    HouseAdConfig config_;
    std::shared_ptr<int> shown_;
};

class HouseMobileAds : public MobileAds {
public:
    static constexpr double kAppOpenLoad = 1.0;
    static constexpr double kNativeLoad = 0.5;

    HouseMobileAds(Ref<HouseAdPresenter> presenter, HouseAdConfig config) : presenter_(presenter), config_(config) {}
    std::string NetworkName() const override { return "house"; }

protected:
    void DoLoadAppOpen(const std::string& unitId, AppOpenCompletion completion) override;
    void DoLoadNative(const std::string& unitId, NativeCompletion completion) override;

private:
    Ref<HouseAdPresenter> presenter_;
    HouseAdConfig config_;
    std::shared_ptr<int> appOpenShown_ = std::make_shared<int>(0);
};

}  // namespace tess::ads
