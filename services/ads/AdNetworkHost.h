#pragma once
// Owns the ad services for the whole run: the mediation and mobile-ads networks chosen by the setting
// "adNetwork" ("house", the default; "scripted"; "none"), the analytics stand-in writing
// "analytics.jsonl" in the data folder, and the log of ad requests. It delivers the services' events
// through its own game-time calls, so they die with it, and tells the mobile-ads service when the app
// goes to the background and comes back.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdRequestLog.h"
#include "services/ads/MobileAds.h"
#include "services/analytics/Analytics.h"

namespace tess::ads {

class HouseAdPresenter;

class AdNetworkHost : public Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    AdMediation& Mediation() { return *mediation_; }
    MobileAds& Mobile() { return *mobile_; }
    Analytics& GetAnalytics() { return *analytics_; }
    AdRequestLog& Requests() { return *requests_; }
    HouseAdPresenter* Presenter() const;
    const std::string& NetworkName() const { return network_; }

    // Puts other networks in place (before any client registers on them).
    void UseNetworks(std::unique_ptr<AdMediation> mediation, std::unique_ptr<MobileAds> mobile);
    // The scheduler handed to the networks: safe to call after this host is gone (nothing happens).
    Scheduler MakeScheduler();

private:
    std::string network_;
    std::unique_ptr<AdRequestLog> requests_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<AdMediation> mediation_;
    std::unique_ptr<MobileAds> mobile_;
    Node* presenterNode_ = nullptr;
};

}  // namespace tess::ads
