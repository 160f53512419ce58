/*
 * Takes the ad services from consent to loaded ads and keeps the app-open ad going round. Start
 * either holds or runs the start-up, which subscribes to the services and initialises them; their
 * completion event then triggers the banner, interstitial and rewarded loads. The app-open ad has
 * its own cycle: load, show on request or on the return to the foreground, and load again once it
 * closes or fails to present. Service callbacks can arrive after this component is gone, so those
 * that need it hold a checked reference, and OnDestroy undoes the registered subscriptions.
 */
#include "SDKScripts/AdsAppSDK.h"

#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "SDKScripts/AdContext.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/MobileAds.h"
#include "services/consent/ConsentInformation.h"

using tess::ads::AdNetworkHost;

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

bool IsHexKey(const std::string& key) {
    if (key.size() != 9) return false;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void AdsAppSDK::logging(const std::string& message) { tess::Log::Error(kLogPrefix + message); }

// Scans once from left to right, so braces inside an inserted argument are not expanded again.
// With one argument, "{0} of {1}" fills in the first placeholder and leaves "{1}" as it stands,
// because an index without an argument is copied unchanged.
void AdsAppSDK::loggingFormat(const std::string& message, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{') {
            const size_t close = message.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string digits = message.substr(i + 1, close - i - 1);
                // At most five digits are accepted, so stoul cannot go out of range.
                if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 6) {
                    const size_t index = std::stoul(digits);
                    if (index < args.size()) {
                        out += args[index];
                        // Jumps to the closing brace; the loop's own increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += message[i];
    }
    logging(out);
}

void AdsAppSDK::Awake() { ads_.Claim(*this); }

void AdsAppSDK::OnDestroy() {
    for (auto& undo : unregister_) undo();
    unregister_.clear();
}

// False for a component whose claim was refused, which makes Start, ConsentGiven and
// OnApplicationPause return without doing anything.
bool AdsAppSDK::Serving() const { return ads_.Startup() == this; }

tess::ads::AdMediation* AdsAppSDK::Mediation() const {
    AdNetworkHost* host = ads_.Host();
    return host ? &host->Mediation() : nullptr;
}

tess::ads::MobileAds* AdsAppSDK::Mobile() const {
    AdNetworkHost* host = ads_.Host();
    return host ? &host->Mobile() : nullptr;
}

void AdsAppSDK::Start() {
    if (!Serving()) return;
    // However the game was started, nothing is initialised or requested before the player's consent.
    if (!AdsAllowed(GetEngine())) {
        waitForConsent_ = true;
        logging(" SDK INIT waits for the player's consent");
        return;
    }
    StartUp();
}

bool AdsAppSDK::AdsAllowed(tess::Engine& engine) { return tess::consent::ConsentGiven(engine.systemPrefs()); }

// Acts once, and only after Start has held the start-up. Consent is not read again here, so the
// caller must already have it.
void AdsAppSDK::ConsentGiven() {
    if (!Serving() || !waitForConsent_) return;
    waitForConsent_ = false;
    if (HasStarted()) StartUp();
}

void AdsAppSDK::StartUp() {
    if (startedUp_) return;
    // Set before the services are looked up, so a run without them logs the skip once and does not
    // try again.
    startedUp_ = true;
    tess::ads::AdMediation* sdk = Mediation();
    tess::ads::MobileAds* mobile = Mobile();
    if (!sdk || !mobile) {
        logging(" SDK INIT skipped: no ad services in this run");
        return;
    }
    tess::Ref<AdsAppSDK> self(this);
    // Undone on the services they were registered with, if those are still there.
    tess::Ref<AdNetworkHost> host(ads_.Host());

    // An exception from the app-open part is logged and goes no further, so the mediation start-up
    // below still runs.
    try {
        LoadOpenAd();
        const auto id = mobile->appStateChanged.Add([self](tess::ads::AppState s) {
            if (self) self->OnAppStateChanged(s);
        });
        unregister_.push_back([host, id] {
            if (host) host->Mobile().appStateChanged.Remove(id);
        });
    } catch (const std::exception& e) {
        tess::Log::Error(std::string("Exception OPEN APP: ") + e.what());
    }

    logging(" SDK INIT");
    sdk->SetClientSideCallbacks(true);
    // Subscribed before Init is called, so a completion raised during that call is not missed.
    const auto initId = sdk->initCompleted.Add([self] {
        if (self) self->OnInitCompleted();
    });
    unregister_.push_back([host, initId] {
        if (host) host->Mediation().initCompleted.Remove(initId);
    });

    tess::Log::Info("AdsAppSDK - advertiser id: " + sdk->AdvertiserId());
    tess::Log::Info("AdsAppSDK - initialising the ad mediation service");
    const std::string key = GetEngine().settings().GetString("adApplicationKey", "");
    // A malformed key is only reported; initialisation goes ahead with it.
    if (!IsHexKey(key)) logging("the setting adApplicationKey is not a 9-character hexadecimal key");
    sdk->Init(key, {tess::ads::AdUnitKind::RewardedVideo});
    sdk->Init(key, {tess::ads::AdUnitKind::Interstitial});
    sdk->Init(key, {tess::ads::AdUnitKind::Banner});
    tess::Log::Info("AdsAppSDK - mediation engine version: " + sdk->EngineVersion());

    // Moves the node under the persistent root unless it is already there, so a scene change does
    // not take the component with it.
    if (GetNode().Parent() != &GetNode().GetScene().PersistentRoot()) GetNode().GetScene().DontDestroyOnLoad(GetNode());
}

void AdsAppSDK::OnInitCompleted() {
    tess::ads::AdMediation* sdk = Mediation();
    // The completion event may come more than once. Without this flag each repeat would add
    // another handler, and one impression would be reported to analytics several times.
    if (sdk && !impressionRegistered_) {
        impressionRegistered_ = true;
        tess::Ref<AdsAppSDK> self(this);
        tess::Ref<AdNetworkHost> host(ads_.Host());
        const auto id = sdk->impressionSuccess.Add([self](const std::optional<tess::ads::ImpressionData>& d) {
            if (self) self->ImpressionSuccessEvent(d);
        });
        unregister_.push_back([host, id] {
            if (host) host->Mediation().impressionSuccess.Remove(id);
        });
    }
    logging("[APP-SDK] => Sdk Initialization Completed!");
    logging("[APP-SDK] => Ad placement loading!");
    LoadBanner();
    ads_.Interstitial().LoadInterstitial();
    ads_.Reward().LoadRewardedVideo();
}

void AdsAppSDK::ImpressionSuccessEvent(const std::optional<tess::ads::ImpressionData>& data) {
    tess::Log::Info("AdsAppSDK - ImpressionSuccessEvent => " + (data ? data->ToString() : std::string()));
    AdNetworkHost* host = ads_.Host();
    // Without impression data the log line above is the only trace; no analytics event is sent.
    if (!data || !host) return;
    // The shortest text that reads back as the same number.
    const std::string value = data->revenue ? nlohmann::json(*data->revenue).dump() : std::string();
    // The value is sent as text, and a missing revenue becomes an empty string, which keeps it
    // apart from a revenue of zero.
    host->GetAnalytics().LogEvent("ad_impression",
                                  {{"ad_platform", GetEngine().settings().GetString("adPlatformName", "")},
                                   {"ad_source", data->adNetwork},
                                   {"ad_unit_name", data->adUnit},
                                   {"ad_format", data->instanceName},
                                   {"currency", "USD"},
                                   {"value", value}});
}

void AdsAppSDK::OnAdPaid(const tess::ads::AdValue& value) {
    loggingFormat("[APP-SDK] => Received paid event. (currency: {0}, value: {1}",
                  {value.currencyCode, std::to_string(value.valueMicros)});
}

void AdsAppSDK::OnApplicationPause(bool paused) {
    if (!Serving()) return;
    logging(std::string("OnApplicationPause => ") + TrueFalse(paused));
    if (tess::ads::AdMediation* sdk = Mediation()) sdk->OnApplicationPause(paused);
}

void AdsAppSDK::OnAppStateChanged(tess::ads::AppState state) {
    logging(std::string("SDK => App State is ") + tess::ads::AppStateName(state));
    if (state != tess::ads::AppState::Foreground) return;
    // An unset callback counts as permission; only a game that answers false holds the ad back.
    if (game.mayInterrupt && !game.mayInterrupt()) {
        logging("OPEN APP ADS=> Not shown on this return to the foreground");
        return;
    }
    ShowAdIfAvailable();
}

// --- Banner ---------------------------------------------------------------------------------------

void AdsAppSDK::LoadBanner() {
    logging("BANNER=> Call loadBanner");
    tess::ads::AdMediation* sdk = Mediation();
    if (!sdk) return;
    auto& ev = sdk->bannerEvents;
    // The loaded event stands for all six: they are added together, so a repeated LoadBanner does
    // not log each event twice. The handlers capture nothing and may therefore outlive this
    // component.
    if (ev.loaded.Count() == 0) {
        ev.loaded.Add([](const tess::ads::AdInfo&) { logging("BANNER=> BannerAdLoadedEvent"); });
        ev.loadFailed.Add([](const tess::ads::AdError& e) {
            logging("BANNER=> BannerAdLoadFailedEvent, code: " + std::to_string(e.code) +
                    ", description : " + e.description);
        });
        ev.clicked.Add([](const tess::ads::AdInfo&) { logging("BANNER=> BannerAdClickedEvent"); });
        ev.screenPresented.Add([](const tess::ads::AdInfo&) { logging("BANNER=> BannerAdScreenPresentedEvent"); });
        ev.screenDismissed.Add([](const tess::ads::AdInfo&) { logging("BANNER=> BannerAdScreenDismissedEvent"); });
        ev.leftApplication.Add([](const tess::ads::AdInfo&) { logging("BANNER=> BannerAdLeftApplicationEvent"); });
    }
    sdk->LoadBanner(tess::ads::BannerPosition::Top);
}

// --- App-open ad ----------------------------------------------------------------------------------

void AdsAppSDK::LoadOpenAd() {
    AD_UNIT_ID = GetEngine().settings().GetString("adUnitAppOpen", "");
    tess::ads::MobileAds* mobile = Mobile();
    if (!mobile) return;
    tess::Ref<AdsAppSDK> self(this);
    // The answer comes through a callback, so the component is checked again there. A failed load
    // leaves the present ad and its load time untouched.
    mobile->LoadAppOpen(AD_UNIT_ID, [self](std::shared_ptr<tess::ads::AppOpenAd> loaded, const std::string& error) {
        AdsAppSDK* sdk = self.get();
        if (!sdk) return;
        if (!loaded) {
            loggingFormat("Failed to load the ad. (reason: {0})", {error});
            return;
        }
        sdk->ad_ = std::move(loaded);
        sdk->showRequested_ = false;
        // Age counts from the arrival of the ad, not from the request.
        sdk->loadTime_ = sdk->utcNow();
    });
}

// The limit itself is excluded: an ad loaded at 08:00:00 can be shown at 11:59:59 but not at
// 12:00:00.
bool AdsAppSDK::IsAdAvailable() const { return ad_ && utcNow() - loadTime_ < kOpenAdLifetime; }

void AdsAppSDK::showOpenAds(AppAdListener listener) {
    // Stored before the request, so an answer that comes during Show finds the new listener. It
    // replaces any earlier one.
    openListener_ = std::move(listener);
    ShowAdIfAvailable();
}

void AdsAppSDK::ShowAdIfAvailable() {
    if (!IsAdAvailable()) return;
    if (isShowingOpenAd_) return;
    // Covers the time between Show and the opened event, when isShowingOpenAd_ is still false. A
    // second pass would also subscribe twice to the same ad and handle its closing twice.
    if (showRequested_) {
        logging("OPEN APP ADS=> Already asked to show this ad");
        return;
    }
    showRequested_ = true;
    tess::Ref<AdsAppSDK> self(this);
    tess::ads::AppOpenAd& ad = *ad_;
    ad.closed.Add([self] {
        if (self) self->HandleAdDismissed();
    });
    ad.failedToPresent.Add([self](const std::string& message) {
        if (self) self->HandleAdFailed(message);
    });
    ad.opened.Add([self] {
        if (!self) return;
        logging("OPEN APP ADS=> Displayed app open ad");
        self->isShowingOpenAd_ = true;
    });
    ad.impressionRecorded.Add([] { logging("OPEN APP ADS=> Recorded ad impression"); });
    ad.paid.Add([](const tess::ads::AdValue& v) { OnAdPaid(v); });
    ad.Show();
}

// The flags are lowered and the next load is requested before the listener hears of it, so the
// listener sees no ad on screen and may ask for another.
void AdsAppSDK::HandleAdDismissed() {
    logging("OPEN APP ADS=> Closed app open ad");
    isShowingOpenAd_ = false;
    showRequested_ = false;
    ad_.reset();
    LoadOpenAd();
    if (openListener_) {
        // Called through a copy, because the listener's callbacks may clear openListener_ while
        // they run.
        const AppAdListener listener = *openListener_;
        listener.Completed();
    }
}

// Here the listener is told first, while showRequested_ is still set, so a show request made from
// inside it cannot present the failed ad again. Only then is that ad dropped and a new one
// requested.
void AdsAppSDK::HandleAdFailed(const std::string& message) {
    if (openListener_) {
        const AppAdListener listener = *openListener_;
        listener.Error();
    }
    loggingFormat("OPEN APP ADS=> Failed to present the ad (reason: {0})", {message});
    isShowingOpenAd_ = false;
    showRequested_ = false;
    ad_.reset();
    LoadOpenAd();
}
