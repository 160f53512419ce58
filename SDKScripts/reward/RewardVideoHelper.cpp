/*
 * Turns the mediation's rewarded-video events into one answer for the stored listener. The
 * rewarded event only sets isRewarded; the closed event reads it to choose between completed and
 * cancelled, and a failed show reports an error. ShowRewardedVideo() resets that state for each
 * request. The host is held weakly, and without it loading does nothing and showing answers with
 * an error.
 */
#include "SDKScripts/reward/RewardVideoHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdNetworkHost.h"

using tess::ads::AdError;
using tess::ads::AdInfo;
using tess::ads::AdNetworkHost;
using tess::ads::Placement;

namespace {
void Log(const std::string& text) { tess::Log::Info(std::string(RewardVideoHelper::TAG) + text); }
std::string Where(const AdInfo& info) { return info.adNetwork + " - " + info.adUnit; }
}  // namespace

RewardVideoHelper::RewardVideoHelper(AdNetworkHost* host) : host_(host) {
    tess::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    auto& ev = sdk->rewardedEvents;
    ids_[0] = ev.opened.Add([](const AdInfo& i) { Log("RewardedVideoAdOpenedEvent => " + Where(i)); });
    ids_[1] = ev.closed.Add([this](const AdInfo& i) {
        Log("RewardedVideoOnAdClosedEvent => " + Where(i));
        // A reward counts only if its event came before this one; closing without it is reported
        // as a cancel.
        if (isRewarded)
            _listener.Completed();
        else
            _listener.Cancel();
    });
    ids_[2] = ev.available.Add([](const AdInfo& i) { Log("RewardedVideoOnAdAvailable => " + Where(i)); });
    // Does nothing, but gives ids_[3] a subscription of its own, keeping the indexes in step with
    // the destructor.
    ids_[3] = ev.unavailable.Add([] {});
    ids_[4] = ev.showFailed.Add([this](const AdError&, const AdInfo& i) {
        Log("RewardedVideoOnAdShowFailedEvent => " + Where(i));
        _listener.Error();
    });
    ids_[5] = ev.rewarded.Add([this](const Placement&, const AdInfo& i) {
        Log("RewardedVideoOnAdRewardedEvent => " + Where(i));
        isRewarded = true;
    });
    ids_[6] = ev.clicked.Add([](const Placement& p, const AdInfo& i) {
        Log("RewardedVideoOnAdClickedEvent, name = " + p.name + " => " + Where(i));
    });
}

// Some handlers capture this, so they must be gone before the object is.
RewardVideoHelper::~RewardVideoHelper() {
    tess::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    auto& ev = sdk->rewardedEvents;
    ev.opened.Remove(ids_[0]);
    ev.closed.Remove(ids_[1]);
    ev.available.Remove(ids_[2]);
    ev.unavailable.Remove(ids_[3]);
    ev.showFailed.Remove(ids_[4]);
    ev.rewarded.Remove(ids_[5]);
    ev.clicked.Remove(ids_[6]);
}

tess::ads::AdMediation* RewardVideoHelper::Sdk() const {
    AdNetworkHost* host = host_.get();
    return host ? &host->Mediation() : nullptr;
}

void RewardVideoHelper::LoadRewardedVideo() {
    if (tess::ads::AdMediation* sdk = Sdk()) sdk->LoadRewardedVideo();
}

bool RewardVideoHelper::rewardVideoReady() const {
    const tess::ads::AdMediation* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

void RewardVideoHelper::listenEvent(AppAdListener listener) {
    // Once a listener is stored this call has no effect, so it cannot displace the one that
    // ShowRewardedVideo() set for a request.
    if (hasListener_) return;
    _listener = std::move(listener);
    hasListener_ = true;
}

void RewardVideoHelper::ShowRewardedVideo(AppAdListener listener) {
    _listener = std::move(listener);
    hasListener_ = true;
    // Cleared before the ad starts; a reward left from the previous video would otherwise turn a
    // cancelled one into a completed one.
    isRewarded = false;
    Log("ShowRewardedVideoButtonClicked");
    if (rewardVideoReady()) {
        Sdk()->ShowRewardedVideo();
        return;
    }
    tess::Log::Info("Mediation.IsRewardedVideoAvailable() - False");
    _listener.Error();
}
