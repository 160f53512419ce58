/*
 * Ties the mediation's interstitial events to one stored listener. ShowInterstitial() stores the
 * listener and either answers it at once or shows an ad, in which case OnClosed() or
 * OnShowFailed() answers later. Closing an ad also requests the next load, and a failed load
 * schedules a retry through TryLoadAd(). The host is held weakly, so each use goes through a null
 * check.
 */
#include "SDKScripts/interstitials/InterstitialScript.h"

#include <sstream>

#include "SDKScripts/AdsAppSDK.h"
#include "engine/scene/Engine.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdNetworkHost.h"

using tess::ads::AdNetworkHost;

namespace {
void Log(const std::string& text) { AdsAppSDK::logging(std::string(InterstitialScript::TAG) + text); }
}  // namespace

InterstitialScript::InterstitialScript(AdNetworkHost* host) : host_(host) {
    Log(" INIT INTERTITIAL");
    tess::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    auto& ev = sdk->interstitialEvents;
    // The position in ids_ pairs each subscription with its Remove() in the destructor, so both
    // lists must change together.
    ids_[0] = ev.ready.Add([this](const tess::ads::AdInfo& i) { OnReady(i); });
    ids_[1] = ev.loadFailed.Add([this](const tess::ads::AdError& e) { OnLoadFailed(e); });
    ids_[2] = ev.opened.Add([](const tess::ads::AdInfo&) { Log(" InterstitialAdOpenedEvent"); });
    ids_[3] = ev.clicked.Add([](const tess::ads::AdInfo&) { Log(" InterstitialAdClickedEvent"); });
    ids_[4] = ev.showSucceeded.Add([](const tess::ads::AdInfo&) { Log(" InterstitialAdShowSucceededEvent"); });
    ids_[5] =
        ev.showFailed.Add([this](const tess::ads::AdError& e, const tess::ads::AdInfo& i) { OnShowFailed(e, i); });
    ids_[6] = ev.closed.Add([this](const tess::ads::AdInfo& i) { OnClosed(i); });
}

// Several handlers capture this, so they have to be removed before the object goes. With the host
// gone there is nothing left to unsubscribe from.
InterstitialScript::~InterstitialScript() {
    tess::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    auto& ev = sdk->interstitialEvents;
    ev.ready.Remove(ids_[0]);
    ev.loadFailed.Remove(ids_[1]);
    ev.opened.Remove(ids_[2]);
    ev.clicked.Remove(ids_[3]);
    ev.showSucceeded.Remove(ids_[4]);
    ev.showFailed.Remove(ids_[5]);
    ev.closed.Remove(ids_[6]);
}

tess::ads::AdMediation* InterstitialScript::Sdk() const {
    AdNetworkHost* host = host_.get();
    return host ? &host->Mediation() : nullptr;
}

double InterstitialScript::GameClock() const {
    // Asked only while the services that show the ads are there.
    AdNetworkHost* host = host_.get();
    return host ? host->GetEngine().time.realtimeSinceStartup() : 0.0;
}

void InterstitialScript::LoadInterstitial() {
    AdNetworkHost* host = host_.get();
    if (!host) {
        Log(" LOADING skipped: no ad services in this run");
        return;
    }
    // Tested after the host, because the host supplies the engine that the consent check needs.
    if (!AdsAppSDK::AdsAllowed(host->GetEngine())) {
        Log(" LOADING skipped: no consent yet");
        return;
    }
    Log(" LOADING...");
    host->Mediation().LoadInterstitial();
}

// Asks the mediation itself; isLoaded only steers the retries and does not decide whether an ad
// can be shown.
bool InterstitialScript::isReady() const {
    const tess::ads::AdMediation* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady();
}

void InterstitialScript::ShowInterstitial(AppAdListener listener) {
    listener_ = std::move(listener);
    Log(" SHOW");
    if (!isReady()) {
        listener_.Error();
        Log(" Mediation.IsInterstitialReady() - False");
        return;
    }
    // Inside the waiting time the request is answered as completed without an ad, so the caller's
    // flow goes on as if one had been watched. In the other branch Sdk() cannot be null, since
    // isReady() has just found it.
    if (ApproveWaitTime()) {
        lastShowTime = GameClock();
        hasShown = true;
        Sdk()->ShowInterstitial();
        return;
    }
    listener_.Completed();
}

bool InterstitialScript::ApproveWaitTime() {
    // Without this test lastShowTime would still be 0, and a first request 12 seconds into the
    // game would be held back as 12 < 40.
    if (!hasShown) {
        Log(" APRROVATE TIME - NOT INIT => TRUE");
        return true;
    }
    const double elapsed = GameClock() - lastShowTime;
    std::ostringstream line;
    line << " WAIT TIME: " << elapsed << " SECOND";
    Log(line.str());
    if (elapsed >= InterstitialDisplayTime) {
        Log(" APRROVATE TIME - TRUE");
        return true;
    }
    Log(" APRROVATE TIME - FLASE");
    return false;
}

void InterstitialScript::OnReady(const tess::ads::AdInfo&) {
    Log(" InterstitialAdReadyEvent");
    // A successful load gives the next run of failures its full number of retries again.
    count = 0;
    isLoaded = true;
}

void InterstitialScript::OnLoadFailed(const tess::ads::AdError& error) {
    // Must come before TryLoadAd(), which returns at once while isLoaded is true, as it still is
    // after an earlier load.
    isLoaded = false;
    // When failures arrive after the load call has returned, those seen with count at 0, 1, 2 and
    // 3 each schedule a retry, and the fifth finds 4 and stops.
    if (count < kMaxRetries) TryLoadAd();
    Log(" InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) + ", description : " + error.description);
}

void InterstitialScript::OnShowFailed(const tess::ads::AdError& error, const tess::ads::AdInfo&) {
    listener_.Error();
    Log(" InterstitialAdShowFailedEvent, code :  " + std::to_string(error.code) +
        ", description : " + error.description);
}

void InterstitialScript::OnClosed(const tess::ads::AdInfo&) {
    // Restarts the wait at closing, so viewing time does not count: an ad shown at 100 and closed
    // at 130 holds back a request at 160 (30 < 40) but not one at 170. It is set before the
    // callback, which may itself ask for another ad.
    lastShowTime = GameClock();
    hasShown = true;
    listener_.Completed();
    LoadInterstitial();
    Log(" InterstitialAdClosedEvent");
}

void InterstitialScript::TryLoadAd() {
    if (isLoaded) return;
    Log("Retry Load Ad");
    Log("After delayed 10 second!");
    AdNetworkHost* host = host_.get();
    if (!host) return;
    tess::Engine& engine = host->GetEngine();
    // Bound to this instance: a retry pending when the services are replaced never runs.
    engine.timers.Invoke(this, "TryLoadAd", engine.time.time(), kRetryDelay, [this] {
        LoadInterstitial();
        ++count;
    });
}
