#pragma once
// Brings the ad-mediation service up and starts every mediated ad: the banner, and, once the service
// is ready, the first interstitial and rewarded loads. Owns the app-open ad (kept loaded, shown on the
// return to the foreground and when start-up asks, never shown once 4 hours old) and reports ad
// impressions to analytics. Its logging functions are the ad layer's one log channel.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDKScripts/AdGameLink.h"
#include "SDKScripts/AppAdListener.h"
#include "engine/scene/Component.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {
class AppOpenAd;
class AdMediation;
class MobileAds;
}  // namespace tess::ads

class AdContext;

class AdsAppSDK : public tess::Component {
public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* kLogPrefix = "[APP-SDK] -  ";
    static constexpr std::chrono::hours kOpenAdLifetime{4};

    // The ad context it serves (which outlives it) holds the services and the ad owners it starts.
    explicit AdsAppSDK(AdContext& ads) : ads_(ads) {}

    // Asked whether an app-open ad may interrupt on the return to the foreground.
    AdGameLink game;

    // The current UTC time; tests replace it.
    std::function<Clock::time_point()> utcNow = [] { return Clock::now(); };

    // The app-open ad's unit id (the setting "adUnitAppOpen").
    std::string AD_UNIT_ID;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Until the player has given consent on this installation, Start initialises and loads nothing;
    // ConsentGiven (the consent panel's accept) runs the held start-up.
    void ConsentGiven();
    // Whether ads may be initialised, requested or shown at all: the player has given consent on the
    // installation engine runs on.
    static bool AdsAllowed(tess::Engine& engine);
    bool IsWaitingForConsent() const { return waitForConsent_; }

    void showOpenAds(AppAdListener listener);
    // Shows the loaded app-open ad if it is young enough and none is on screen or asked for.
    void ShowAdIfAvailable();
    // The listener of the last showOpenAds; its own callbacks clear it.
    void ClearOpenListener() { openListener_.reset(); }
    bool HasOpenListener() const { return openListener_.has_value(); }

    static void logging(const std::string& message);
    // message with {0}, {1}, ... replaced by args.
    static void loggingFormat(const std::string& message, const std::vector<std::string>& args);

    // State, for the runner and tests.
    bool HasOpenAd() const { return ad_ != nullptr; }
    bool IsShowingOpenAd() const { return isShowingOpenAd_; }
    Clock::time_point LoadTime() const { return loadTime_; }

private:
    bool IsAdAvailable() const;
    void StartUp();
    void OnInitCompleted();
    void ImpressionSuccessEvent(const std::optional<tess::ads::ImpressionData>& data);
    static void OnAdPaid(const tess::ads::AdValue& value);
    void OnAppStateChanged(tess::ads::AppState state);
    void LoadBanner();
    void LoadOpenAd();
    void HandleAdDismissed();
    void HandleAdFailed(const std::string& message);
    tess::ads::AdMediation* Mediation() const;
    tess::ads::MobileAds* Mobile() const;

    // The component of the run (the first one made) does the work; a later one stays idle.
    bool Serving() const;

    AdContext& ads_;
    bool waitForConsent_ = false;
    bool startedUp_ = false;
    std::optional<AppAdListener> openListener_;
    std::shared_ptr<tess::ads::AppOpenAd> ad_;
    bool showRequested_ = false;  // show asked of the current ad, not yet presented or ended
    bool isShowingOpenAd_ = false;
    Clock::time_point loadTime_{};
    bool impressionRegistered_ = false;
    std::vector<std::function<void()>> unregister_;
};
