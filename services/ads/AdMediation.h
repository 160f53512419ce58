#pragma once
// The ad-mediation service as the game uses it: interstitials, rewarded videos and the banner, with
// their events, the initialisation-completed event and impression data. Requests are recorded in the
// request log; events are raised on the main thread, later (through the scheduler), never from inside
// the request that caused them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdEvent.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {

class AdRequestLog;

// Runs fn on the main thread after delay seconds (0: later in this frame or the next).
using Scheduler = std::function<void(double delay, std::function<void()> fn)>;

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Set by the owner before use.
    void Attach(Scheduler later, AdRequestLog* log) {
        later_ = std::move(later);
        log_ = log;
    }
    virtual std::string NetworkName() const = 0;

    // Set-up.
    void SetClientSideCallbacks(bool on) { clientSideCallbacks_ = on; }
    virtual std::string AdvertiserId() const { return "00000000-0000-0000-0000-000000000000"; }
    virtual std::string EngineVersion() const { return "tess-mediation 1.0"; }
    void Init(const std::string& appKey, const std::vector<AdUnitKind>& kinds);
    void OnApplicationPause(bool paused) { DoPause(paused); }

    // Interstitials.
    void LoadInterstitial();
    bool IsInterstitialReady() const { return InterstitialReady(); }
    void ShowInterstitial(const std::string& placement = "");

    // Rewarded videos.
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const { return RewardedAvailable(); }
    void ShowRewardedVideo(const std::string& placement = "");

    // The banner (adaptive size).
    void LoadBanner(BannerPosition position, const std::string& placement = "");
    void HideBanner();
    void DestroyBanner();

    struct InterstitialEvents {
        AdEvent<AdInfo> ready;
        AdEvent<AdError> loadFailed;
        AdEvent<AdInfo> opened;
        AdEvent<AdInfo> clicked;
        AdEvent<AdInfo> showSucceeded;
        AdEvent<AdError, AdInfo> showFailed;
        AdEvent<AdInfo> closed;
    } interstitialEvents;

    struct RewardedEvents {
        AdEvent<AdInfo> opened;
        AdEvent<AdInfo> closed;
        AdEvent<AdInfo> available;
        AdEvent<> unavailable;
        AdEvent<AdError, AdInfo> showFailed;
        AdEvent<Placement, AdInfo> rewarded;
        AdEvent<Placement, AdInfo> clicked;
    } rewardedEvents;

    struct BannerEvents {
        AdEvent<AdInfo> loaded;
        AdEvent<AdError> loadFailed;
        AdEvent<AdInfo> clicked;
        AdEvent<AdInfo> screenPresented;
        AdEvent<AdInfo> screenDismissed;
        AdEvent<AdInfo> leftApplication;
    } bannerEvents;

    AdEvent<> initCompleted;
    AdEvent<std::optional<ImpressionData>> impressionSuccess;

    const std::string& AppKey() const { return appKey_; }
    bool ClientSideCallbacks() const { return clientSideCallbacks_; }

protected:
    virtual void DoInit(const std::vector<AdUnitKind>& kinds) = 0;
    virtual void DoPause(bool) {}
    virtual void DoLoadInterstitial() = 0;
    virtual bool InterstitialReady() const = 0;
    virtual void DoShowInterstitial(const std::string& placement) = 0;
    virtual void DoLoadRewardedVideo() = 0;
    virtual bool RewardedAvailable() const = 0;
    virtual void DoShowRewardedVideo(const std::string& placement) = 0;
    virtual void DoLoadBanner(BannerPosition position) = 0;
    virtual void DoHideBanner() {}
    virtual void DoDestroyBanner() {}

    // Runs fn later on the main thread; without a scheduler nothing is ever delivered.
    void Later(double delay, std::function<void()> fn) const {
        if (later_) later_(delay, std::move(fn));
    }
    AdInfo Info(AdUnitKind kind) const;
    // One line of the ad request log (requests, shows and the clicks a network sees).
    void Record(const std::string& kind, const std::string& op, const std::string& detail = "") const;

private:
    Scheduler later_;
    AdRequestLog* log_ = nullptr;
    std::string appKey_;
    bool clientSideCallbacks_ = false;
};

}  // namespace tess::ads
