#pragma once
// Keeps one interstitial loaded, shows it at most once every 40 seconds of the game clock, retries
// failed loads (four times, 10 seconds apart) and answers each request through its listener.
#include <string>

#include "SDKScripts/AppAdListener.h"
#include "engine/core/Handle.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {
class AdNetworkHost;
class AdMediation;
}  // namespace tess::ads

class InterstitialScript : public tess::Object {
public:
    static constexpr const char* TAG = "INTERTITIALS=> ";
    static constexpr float InterstitialDisplayTime = 40.0f;
    static constexpr double kRetryDelay = 10.0;
    static constexpr int kMaxRetries = 4;

    // Listens to host's interstitial events (none without host: then every request is answered with an
    // error). The app's ad context makes it and starts its first load.
    explicit InterstitialScript(tess::ads::AdNetworkHost* host);
    ~InterstitialScript() override;

    // The ad services it listens to, null once they are gone.
    tess::ads::AdNetworkHost* Host() const { return host_.get(); }

    void LoadInterstitial();
    bool isReady() const;
    // Exactly one callback of the listener stored at that moment answers each request.
    void ShowInterstitial(AppAdListener listener);

    // The game clock (seconds since start) when an interstitial last started or closed.
    double LastShowTime() const { return lastShowTime; }
    bool HasShown() const { return hasShown; }
    int RetryCount() const { return count; }
    bool IsLoaded() const { return isLoaded; }

private:
    tess::ads::AdMediation* Sdk() const;
    double GameClock() const;
    bool ApproveWaitTime();
    void TryLoadAd();

    void OnReady(const tess::ads::AdInfo& info);
    void OnLoadFailed(const tess::ads::AdError& error);
    void OnShowFailed(const tess::ads::AdError& error, const tess::ads::AdInfo& info);
    void OnClosed(const tess::ads::AdInfo& info);

    tess::Ref<tess::ads::AdNetworkHost> host_;
    AppAdListener listener_;
    double lastShowTime = 0;
    bool hasShown = false;  // lastShowTime is meaningful
    int count = 0;
    bool isLoaded = false;
    tess::ads::AdEvent<>::Id ids_[7] = {};
};
