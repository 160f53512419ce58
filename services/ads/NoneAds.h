#pragma once
// The "none" network: nothing is ever ready. Loads fail quietly later (no fill), so every request
// ends in the game's error path.
#include "services/ads/AdMediation.h"
#include "services/ads/MobileAds.h"

namespace tess::ads {

class NoneAdMediation : public AdMediation {
public:
    std::string NetworkName() const override { return "none"; }

protected:
    void DoInit(const std::vector<AdUnitKind>& kinds) override;
    void DoLoadInterstitial() override;
    bool InterstitialReady() const override { return false; }
    void DoShowInterstitial(const std::string& placement) override;
    void DoLoadRewardedVideo() override;
    bool RewardedAvailable() const override { return false; }
    void DoShowRewardedVideo(const std::string& placement) override;
    void DoLoadBanner(BannerPosition position) override;

private:
    bool initialised_ = false;
};

class NoneMobileAds : public MobileAds {
public:
    std::string NetworkName() const override { return "none"; }

protected:
    void DoLoadAppOpen(const std::string& unitId, AppOpenCompletion completion) override;
    void DoLoadNative(const std::string& unitId, NativeCompletion completion) override;
};

}  // namespace tess::ads
