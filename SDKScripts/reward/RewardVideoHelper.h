#pragma once
// Shows rewarded videos: answers whether one is available, shows it, and tells the latest requester
// whether it was watched to its reward (completed), closed early (cancel) or could not be shown (error).
#include "SDKScripts/AppAdListener.h"
#include "engine/core/Handle.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {
class AdNetworkHost;
class AdMediation;
}  // namespace tess::ads

class RewardVideoHelper {
public:
    static constexpr const char* TAG = "REWARDED - VIDEO: ";

    // Listens to host's rewarded events (none without host: then every show is answered with an error).
    // The app's ad context makes it.
    explicit RewardVideoHelper(tess::ads::AdNetworkHost* host);
    ~RewardVideoHelper();
    RewardVideoHelper(const RewardVideoHelper&) = delete;
    RewardVideoHelper& operator=(const RewardVideoHelper&) = delete;

    void LoadRewardedVideo();
    bool rewardVideoReady() const;
    // Stores listener only when none is stored yet.
    void listenEvent(AppAdListener listener);
    void ShowRewardedVideo(AppAdListener listener);

    bool IsRewarded() const { return isRewarded; }
    // The ad services it listens to, null once they are gone.
    tess::ads::AdNetworkHost* Host() const { return host_.get(); }

private:
    tess::ads::AdMediation* Sdk() const;

    tess::Ref<tess::ads::AdNetworkHost> host_;
    AppAdListener _listener;
    bool hasListener_ = false;
    bool isRewarded = false;
    tess::ads::AdEvent<>::Id ids_[7] = {};
};
