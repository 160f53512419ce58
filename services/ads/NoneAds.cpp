/*
 * Answers each request with a failure, raised through the scheduler instead of inside the call, so
 * the game meets the same timing as with a working network. Initialisation still completes, once.
 */
#include "services/ads/NoneAds.h"

namespace tess::ads {
namespace {
const AdError kNoFill{509, "no ad network configured"};
}

void NoneAdMediation::DoInit(const std::vector<AdUnitKind>&) {
    // Repeated inits stay silent; the flag is set before the event is delivered.
    if (initialised_) return;
    initialised_ = true;
    Later(0, [this] { initCompleted.Raise(); });
}

void NoneAdMediation::DoLoadInterstitial() {
    Later(0, [this] { interstitialEvents.loadFailed.Raise(kNoFill); });
}

void NoneAdMediation::DoShowInterstitial(const std::string&) {
    Later(0, [this] { interstitialEvents.showFailed.Raise(kNoFill, Info(AdUnitKind::Interstitial)); });
}

void NoneAdMediation::DoLoadRewardedVideo() {
    // Rewarded loads have no error to pass on; they report unavailable instead.
    Later(0, [this] { rewardedEvents.unavailable.Raise(); });
}

void NoneAdMediation::DoShowRewardedVideo(const std::string&) {
    Later(0, [this] { rewardedEvents.showFailed.Raise(kNoFill, Info(AdUnitKind::RewardedVideo)); });
}

void NoneAdMediation::DoLoadBanner(BannerPosition) {
    Later(0, [this] { bannerEvents.loadFailed.Raise(kNoFill); });
}

void NoneMobileAds::DoLoadAppOpen(const std::string&, AppOpenCompletion completion) {
    // A request without a completion has nobody to tell, so nothing is scheduled.
    if (completion) Later(0, [completion] { completion(nullptr, "no ad network configured"); });
}

void NoneMobileAds::DoLoadNative(const std::string&, NativeCompletion completion) {
    if (completion) Later(0, [completion] { completion(nullptr, "no ad network configured"); });
}

}  // namespace tess::ads
