#pragma once
// Shows rewarded videos: answers whether one is available, shows it, and tells the latest requester
// whether it was watched to its reward (completed), closed early (cancel) or could not be shown (error).
#include <memory>

#include "SDKScripts/AppAdListener.h"
#include "engine/core/Handle.h"
#include "services/ads/AdEvent.h"
#include "services/ads/AdTypes.h"

namespace tess::ads {
class AdNetworkHost;
class AdMediation;
}  // namespace tess::ads

class RewardVideoHelper {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr const char* TAG = "REWARDED - VIDEO: ";

    // The single instance, bound to the live ad services; made again when they have been replaced.
    static RewardVideoHelper& Instance();
    RewardVideoHelper(Key, tess::ads::AdNetworkHost* host);
    ~RewardVideoHelper();
    RewardVideoHelper(const RewardVideoHelper&) = delete;
    RewardVideoHelper& operator=(const RewardVideoHelper&) = delete;

    void LoadRewardedVideo();
    bool rewardVideoReady() const;
    // Stores listener only when none is stored yet.
    void listenEvent(AppAdListener listener);
    void ShowRewardedVideo(AppAdListener listener);

    bool IsRewarded() const { return isRewarded; }

private:
    tess::ads::AdMediation* Sdk() const;

    static inline std::unique_ptr<RewardVideoHelper> _instance;

    tess::Ref<tess::ads::AdNetworkHost> host_;
    AppAdListener _listener;
    bool hasListener_ = false;
    bool isRewarded = false;
    tess::ads::AdEvent<>::Id ids_[7] = {};
};
