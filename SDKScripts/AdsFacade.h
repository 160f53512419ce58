#pragma once
// The one door through which screens ask for ads: an interstitial (the outcome is only logged) or the
// rewarded video of the continuation offer, which holds the game's animations while it plays and then
// either continues the game or ends it.
#include "SDKScripts/AdGameLink.h"
#include "engine/scene/Component.h"

class AdContext;

class AdsFacade : public tess::Component {
public:
    // The ad context it serves (which outlives it) reaches the interstitial and rewarded owners.
    explicit AdsFacade(AdContext& ads) : ads_(ads) {}

    // Told when a rewarded video starts and how it ended.
    AdGameLink game;

    void Awake() override;

    void ShowInterstitial();
    bool IsLoadedReward();
    void ShowReward();

    bool IsRewardCompleted() const { return _isRewardCompleted; }
    // An interstitial asked through here, the rewarded video or the app-open card is on screen.
    bool FullScreenAdOnScreen() const;

private:
    void RewardCompleted();
    void RewardNotCompleted();

    AdContext& ads_;
    bool _isRewardCompleted = false;
    bool interstitialShowing_ = false;  // from the request to its answer
    bool rewardShowing_ = false;
};
