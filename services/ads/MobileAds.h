#pragma once
// The mobile-ads service as the game uses it: app-open ads (load with a completion, then events on
// the loaded ad), the app's foreground/background notifications, and native ads. Completions and ad
// events are delivered later on the main thread, never from inside the request.
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdEvent.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {

class AdRequestLog;
class NativeAd;

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    virtual ~AppOpenAd() = default;
    void Show();

    AdEvent<> closed;
    AdEvent<std::string> failedToPresent;  // the error message
    AdEvent<> opened;
    AdEvent<> impressionRecorded;
    AdEvent<AdValue> paid;

protected:
    friend class MobileAds;
    virtual void DoShow() = 0;
    AdRequestLog* log_ = nullptr;
    std::string network_;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    void Attach(Scheduler later, AdRequestLog* log) {
        later_ = std::move(later);
        log_ = log;
    }
    virtual std::string NetworkName() const = 0;

    void Initialize(std::function<void()> done);

    // completion receives the ad, or nullptr and an error message.
    using AppOpenCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;
    void LoadAppOpen(const std::string& unitId, AppOpenCompletion completion);

    using NativeCompletion = std::function<void(const NativeAdContent* ad, const std::string& error)>;
    void LoadNative(const std::string& unitId, NativeCompletion completion);
    // The same load, handing out the ad as an object that can register its icon and record clicks.
    using NativeAdCompletion = std::function<void(std::shared_ptr<NativeAd> ad, const std::string& error)>;
    void LoadNativeAd(const std::string& unitId, NativeAdCompletion completion);

    // The application came back (Foreground) or went away (Background).
    void NotifyAppState(AppState state) { appStateChanged.Raise(state); }
    AdEvent<AppState> appStateChanged;

protected:
    virtual void DoLoadAppOpen(const std::string& unitId, AppOpenCompletion completion) = 0;
    virtual void DoLoadNative(const std::string& unitId, NativeCompletion completion) = 0;
    void Later(double delay, std::function<void()> fn) const {
        if (later_) later_(delay, std::move(fn));
    }
    // The scheduler itself, for ads that outlive the request (it is safe to call at any time).
    const Scheduler& Sched() const { return later_; }
    // Makes a new ad record its show requests under this service's name.
    void Adopt(AppOpenAd& ad) const {
        ad.log_ = log_;
        ad.network_ = NetworkName();
    }

private:
    Scheduler later_;
    AdRequestLog* log_ = nullptr;
};

}  // namespace tess::ads
