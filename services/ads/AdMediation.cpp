/*
 * Puts the game's requests into the request log and then hands them to the concrete network
 * through the matching Do method. Logging first keeps a request ahead of anything the network
 * records while handling it.
 */
#include "services/ads/AdMediation.h"

#include "services/ads/AdRequestLog.h"

namespace tess::ads {

void AdMediation::Init(const std::string& appKey, const std::vector<AdUnitKind>& kinds) {
    appKey_ = appKey;
    std::string units;
    // The comma goes in front of each name but the first: RewardedVideo and Banner give
    // "REWARDED_VIDEO,BANNER".
    for (AdUnitKind k : kinds) units += (units.empty() ? "" : ",") + std::string(UnitName(k));
    Record("mediation", "init", units);
    DoInit(kinds);
}

void AdMediation::LoadInterstitial() {
    Record("interstitial", "load");
    DoLoadInterstitial();
}

void AdMediation::ShowInterstitial(const std::string& placement) {
    Record("interstitial", "show", placement);
    DoShowInterstitial(placement);
}

void AdMediation::LoadRewardedVideo() {
    Record("rewarded", "load");
    DoLoadRewardedVideo();
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    Record("rewarded", "show", placement);
    DoShowRewardedVideo(placement);
}

void AdMediation::LoadBanner(BannerPosition position, const std::string& placement) {
    Record("banner", "load", placement);
    // The network gets the position only; the placement is just logged.
    DoLoadBanner(position);
}

void AdMediation::HideBanner() {
    Record("banner", "hide");
    DoHideBanner();
}

void AdMediation::DestroyBanner() {
    Record("banner", "destroy");
    DoDestroyBanner();
}

AdInfo AdMediation::Info(AdUnitKind kind) const {
    return {NetworkName(), UnitName(kind), NetworkName() + "-" + UnitName(kind)};
}

void AdMediation::Record(const std::string& kind, const std::string& op, const std::string& detail) const {
    // With no log attached nothing is recorded, and the request still goes to the network.
    if (log_) log_->Record(NetworkName(), kind, op, detail);
}

}  // namespace tess::ads
