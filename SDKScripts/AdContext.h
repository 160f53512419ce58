#pragma once
// The ad layer's state for one run of the app: the components on its persistent node (the ad services,
// the facade, the start-up component) and the owners of the interstitial and the rewarded video. The app
// owns one and hands it to whatever shows or asks about ads; nothing reaches the ad layer any other way,
// so two runs in one process (as tests make them) share nothing.
#include <memory>

#include "engine/core/Handle.h"

namespace tess::ads {
class AdNetworkHost;
}

class AdsAppSDK;
class AdsFacade;
class InterstitialScript;
class RewardVideoHelper;

class AdContext {
public:
    AdContext();
    ~AdContext();
    AdContext(const AdContext&) = delete;
    AdContext& operator=(const AdContext&) = delete;

    // The layer's components; null before the layer is made, in runs without one and once it is gone.
    tess::ads::AdNetworkHost* Host() const { return host_.get(); }
    AdsFacade* Facade() const { return facade_.get(); }
    AdsAppSDK* Startup() const { return startup_.get(); }

    // Bound to the live ad services: made on first use (the interstitial starts loading then) and made
    // again once the services have been replaced. Without services they answer every request with an
    // error.
    InterstitialScript& Interstitial();
    RewardVideoHelper& Reward();

    // The layer's node is made with these services.
    void SetHost(tess::ads::AdNetworkHost& host);
    // The first facade and the first start-up component keep their place while they live; a later one
    // is refused (false).
    bool Claim(AdsFacade& facade);
    bool Claim(AdsAppSDK& startup);

private:
    tess::Ref<tess::ads::AdNetworkHost> host_;
    tess::Ref<AdsFacade> facade_;
    tess::Ref<AdsAppSDK> startup_;
    std::unique_ptr<InterstitialScript> interstitial_;
    std::unique_ptr<RewardVideoHelper> reward_;
};
