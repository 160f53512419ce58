/*
 * Simulates an ad network with the game's own ads, drawn by a shared HouseAdPresenter. A load
 * waits a fixed delay, then sets a ready flag and raises an event, or raises a failure when
 * config_.fail is set. A show needs the ready flag and a presenter with no card or video up; it
 * spends the flag, draws, and raises its opening events through the scheduler, while the closing
 * events come from the presenter's callback. App-open ads are objects handed to a completion, and
 * they share the presenter and one counter of shown cards.
 */
#include "services/ads/HouseAds.h"

#include <cmath>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"
#include "engine/scene/Engine.h"

namespace tess::ads {
namespace {
const AdError kNoFill{509, "house: no fill"};
const AdError kNotReady{520, "house: no ad ready"};
const AdError kBusy{521, "house: another ad is on screen"};
}  // namespace

// BannerClicked is bound to this object, and the presenter may outlive it, so the handler is
// cleared before the object goes. The handle is null when there is no presenter left to clear.
HouseAdMediation::~HouseAdMediation() {
    if (HouseAdPresenter* p = presenter_.get()) p->onBannerClick = nullptr;
}

// A missing presenter counts as busy, so a show that gets past this check can use presenter_
// directly.
bool HouseAdMediation::Busy() const {
    const HouseAdPresenter* p = presenter_.get();
    return !p || p->CardShowing() || p->VideoShowing();
}

void HouseAdMediation::Impression(AdUnitKind kind) {
    impressionSuccess.Raise(
        ImpressionData{"house", UnitName(kind), std::string("house-") + UnitName(kind), config_.revenue});
}

void HouseAdMediation::DoInit(const std::vector<AdUnitKind>&) {
    // The flag is set when the request is made, not when the delay ends, so a second init within
    // the half second raises no second initCompleted.
    if (initialised_) return;
    initialised_ = true;
    Later(kInitDelay, [this] { initCompleted.Raise(); });
}

void HouseAdMediation::DoLoadInterstitial() {
    if (interstitialLoading_ || interstitialReady_) return;  // one load at a time, one ad kept
    interstitialLoading_ = true;
    Later(kInterstitialLoad, [this] {
        // Cleared before the outcome is known, so a load that failed can be asked for again.
        interstitialLoading_ = false;
        if (config_.fail) {
            interstitialEvents.loadFailed.Raise(kNoFill);
            return;
        }
        interstitialReady_ = true;
        interstitialEvents.ready.Raise(Info(AdUnitKind::Interstitial));
    });
}

void HouseAdMediation::DoShowInterstitial(const std::string&) {
    // Captured by value in the callbacks below, so the events of one show carry the same info.
    const AdInfo info = Info(AdUnitKind::Interstitial);
    if (!interstitialReady_ || Busy()) {
        // A missing ad takes precedence: with nothing loaded the error is 520 even while another
        // ad is up, and 521 means an ad was ready but could not be drawn. In that case the ready
        // flag stays set and the ad can be shown later.
        const AdError e = interstitialReady_ ? kBusy : kNotReady;
        Later(0, [this, e, info] { interstitialEvents.showFailed.Raise(e, info); });
        return;
    }
    // The ad is spent as soon as the show is accepted, which lets the next load start while this
    // card is still up.
    interstitialReady_ = false;
    presenter_->ShowCard("Advertisement", [this, info] { interstitialEvents.closed.Raise(info); });
    Later(0, [this, info] {
        interstitialEvents.opened.Raise(info);
        interstitialEvents.showSucceeded.Raise(info);
        Impression(AdUnitKind::Interstitial);
    });
}

void HouseAdMediation::DoLoadRewardedVideo() {
    if (rewardLoading_ || rewardAvailable_) return;
    rewardLoading_ = true;
    // Success and failure are decided when the delay ends; until then rewardLoading_ makes further
    // load requests return without effect.
    Later(kRewardedLoad, [this] {
        rewardLoading_ = false;
        if (config_.fail) {
            rewardedEvents.unavailable.Raise();
            return;
        }
        rewardAvailable_ = true;
        rewardedEvents.available.Raise(Info(AdUnitKind::RewardedVideo));
    });
}

void HouseAdMediation::DoShowRewardedVideo(const std::string&) {
    const AdInfo info = Info(AdUnitKind::RewardedVideo);
    if (!rewardAvailable_ || Busy()) {
        const AdError e = rewardAvailable_ ? kBusy : kNotReady;
        Later(0, [this, e, info] { rewardedEvents.showFailed.Raise(e, info); });
        return;
    }
    rewardAvailable_ = false;
    presenter_->ShowVideo([this, info](VideoEnd end) {
        // The reward is raised before closed, so a listener that settles up on closing already
        // knows whether it was earned. A video closed early raises only closed.
        if (end == VideoEnd::Watched) rewardedEvents.rewarded.Raise(Placement{}, info);
        rewardedEvents.closed.Raise(info);
        // Runs after the closed listeners. If one of them has already started a load, the loading
        // flag turns this call into a no-op.
        DoLoadRewardedVideo();  // the service keeps a video available by itself
    });
    Later(0, [this, info] {
        rewardedEvents.opened.Raise(info);
        Impression(AdUnitKind::RewardedVideo);
    });
}

void HouseAdMediation::DoLoadBanner(BannerPosition) {
    Later(kBannerLoad, [this] {
        // The presenter is checked when the delay ends, since it may have gone after the request
        // was made.
        if (config_.fail || !presenter_) {
            bannerEvents.loadFailed.Raise(kNoFill);
            return;
        }
        // Set before the banner is drawn, so a click finds its handler in place. The destructor
        // undoes this binding.
        presenter_->onBannerClick = [this] { BannerClicked(); };
        presenter_->ShowBanner();
        bannerEvents.loaded.Raise(Info(AdUnitKind::Banner));
        Impression(AdUnitKind::Banner);
    });
}

// A click on Install opens the advertised product's store page, as any network does on a click.
void HouseAdMediation::BannerClicked() {
    const AdInfo info = Info(AdUnitKind::Banner);
    Record("banner", "click");
    bannerEvents.clicked.Raise(info);
    // Looked up after the clicked listeners have run. The click is recorded and raised even when
    // no store page can be opened.
    HouseAdPresenter* p = presenter_.get();
    if (!p) return;
    if (!IsPlainWebAddress(config_.storeUrl)) {
        Log::Warning("house ads: houseAdStoreUrl is not a plain http(s) address; the banner opens nothing");
        return;
    }
    // Raised before the address is handed to the platform, so listeners hear of it before the
    // store page is requested.
    bannerEvents.leftApplication.Raise(info);
    p->GetEngine().platform().OpenURL(config_.storeUrl);
}

void HouseAdMediation::DoHideBanner() {
    if (presenter_) presenter_->HideBanner();
}

void HouseAdMediation::DoDestroyBanner() {
    if (presenter_) presenter_->DestroyBanner();
}

void HouseAppOpenAd::DoShow() {
    if (!later_) return;
    // The callbacks hold the ad weakly: they don't keep it alive, and they do nothing once the
    // game has dropped it.
    std::weak_ptr<AppOpenAd> weak = weak_from_this();
    HouseAdPresenter* p = presenter_.get();
    if (!p || p->CardShowing() || p->VideoShowing()) {
        later_(0, [weak] {
            if (auto ad = weak.lock()) ad->failedToPresent.Raise("house: another ad is on screen");
        });
        return;
    }
    // The first card of a run greets the player as the game opens (the first launch among them);
    // later ones follow a return from the background.
    const bool first = !shown_ || *shown_ == 0;
    // The counter is shared by the ads of one HouseMobileAds: at 0 the card reads "Ready to play?"
    // and the count becomes 1, so the next card, even from a newly loaded ad, reads "Welcome
    // back". A refused show returns earlier and isn't counted.
    if (shown_) ++*shown_;
    p->ShowCard(first ? kFirstCaption : kReturnCaption, [weak] {
        if (auto ad = weak.lock()) ad->closed.Raise();
    });
    // Revenue is turned into millionths: 0.0012 becomes 1200. Rounding keeps a product such as
    // 1199.9999 from being cut to 1199. Absent revenue, or a value that can't be converted, gives
    // 0.
    const auto micros = CheckedFloatToInt<int64_t>(std::round(config_.revenue.value_or(0) * 1e6)).value_or(0);
    later_(0, [weak, micros] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->opened.Raise();
        ad->impressionRecorded.Raise();
        ad->paid.Raise(AdValue{"USD", micros});
    });
}

void HouseMobileAds::DoLoadAppOpen(const std::string&, AppOpenCompletion completion) {
    if (!completion) return;
    Later(kAppOpenLoad, [this, completion] {
        if (config_.fail) {
            completion(nullptr, "house: no fill");
            return;
        }
        auto ad = std::make_shared<HouseAppOpenAd>(presenter_, Sched(), config_, appOpenShown_);
        // Must come before the completion, which may show the ad at once; without a log and
        // network name that show would not be recorded.
        Adopt(*ad);
        completion(ad, "");
    });
}

void HouseMobileAds::DoLoadNative(const std::string&, NativeCompletion completion) {
    if (!completion) return;
    Later(kNativeLoad, [this, completion] {
        if (config_.fail) {
            completion(nullptr, "house: no fill");
            return;
        }
        // The content lives only for the length of the completion call, so a receiver that keeps
        // it must copy it, as LoadNativeAd does.
        NativeAdContent content;
        content.iconSprite = "native_icon";
        content.headline = "Tessaroo: a new board every day";
        completion(&content, "");
    });
}

}  // namespace tess::ads
