/*
 * Creates the two ad owners on demand and ties each to the services it was made with. A request
 * compares the owner's host with the current one and rebuilds the owner on a mismatch, so a
 * reference returned earlier must not be kept across a change of host. The claims decide which
 * facade and start-up component serve the run.
 */
#include "SDKScripts/AdContext.h"

#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AdsFacade.h"
#include "SDKScripts/interstitials/InterstitialScript.h"
#include "SDKScripts/reward/RewardVideoHelper.h"
#include "services/ads/AdNetworkHost.h"

AdContext::AdContext() = default;
AdContext::~AdContext() = default;

InterstitialScript& AdContext::Interstitial() {
    if (!interstitial_ || interstitial_->Host() != Host()) {
        // The old one lets go of the old services' events before the new one listens.
        interstitial_.reset();
        interstitial_ = std::make_unique<InterstitialScript>(Host());
        interstitial_->LoadInterstitial();
    }
    return *interstitial_;
}

RewardVideoHelper& AdContext::Reward() {
    if (!reward_ || reward_->Host() != Host()) {
        reward_.reset();
        reward_ = std::make_unique<RewardVideoHelper>(Host());
    }
    return *reward_;
}

void AdContext::SetHost(tess::ads::AdNetworkHost& host) { host_ = &host; }

bool AdContext::Claim(AdsFacade& facade) {
    // Claiming again with the holder itself succeeds. Once the holder is gone the reference is
    // null and the place is free.
    if (facade_ && facade_.get() != &facade) return false;
    facade_ = &facade;
    return true;
}

bool AdContext::Claim(AdsAppSDK& startup) {
    if (startup_ && startup_.get() != &startup) return false;
    startup_ = &startup;
    return true;
}
