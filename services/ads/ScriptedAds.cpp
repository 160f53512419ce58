/*
 * Plays an ad network from a script of chosen outcomes. FromJson builds the script from settings,
 * and the mediation and mobile services consult it as requests come in, raising their events
 * through the scheduler with no delay. A "hold" outcome stops after the opening events; a test
 * then ends the ad with CloseInterstitial, FinishRewarded or Dismiss, which raise their events
 * directly. The on-screen flags make sure one show is closed only once.
 */
#include "services/ads/ScriptedAds.h"

#include "engine/core/Log.h"

namespace tess::ads {
namespace {

// A missing key leaves out untouched without a warning; only a value of the wrong type is logged.
void ReadBool(const nlohmann::json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Log::Warning(std::string("scriptedAds.") + key + ": expected true or false; keeping the default");
}

// On entry out holds the default, which the warning quotes. A wrong type and an unlisted word end
// the same way: "closed" for interstitialOutcome is logged and "close" stays.
void ReadChoice(const nlohmann::json& o, const char* key, std::initializer_list<const char*> allowed,
                std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_string()) {
        const std::string v = it->get<std::string>();
        for (const char* a : allowed)
            if (v == a) {
                out = v;
                return;
            }
    }
    Log::Warning(std::string("scriptedAds.") + key + ": unknown outcome " + it->dump() + "; keeping \"" + out + "\"");
}

}  // namespace

ScriptedAdScript ScriptedAdScript::FromJson(const nlohmann::json* value) {
    ScriptedAdScript s;
    // No settings at all is a normal case and gives the defaults silently.
    if (!value) return s;
    if (!value->is_object()) {
        Log::Warning("scriptedAds: expected an object; using the default outcomes");
        return s;
    }
    const nlohmann::json& o = *value;
    ReadBool(o, "interstitialReady", s.interstitialReady);
    ReadChoice(o, "interstitialOutcome", {"close", "showFail", "hold"}, s.interstitialOutcome);
    ReadBool(o, "rewardReady", s.rewardReady);
    ReadChoice(o, "rewardOutcome", {"complete", "cancel", "showFail", "hold"}, s.rewardOutcome);
    ReadBool(o, "loadError", s.loadError);
    ReadBool(o, "bannerLoadError", s.bannerLoadError);
    ReadBool(o, "initCompletes", s.initCompletes);
    ReadBool(o, "appOpenReady", s.appOpenReady);
    ReadChoice(o, "appOpenOutcome", {"close", "presentFail", "hold"}, s.appOpenOutcome);
    // Zero is kept as a real revenue of 0, while null or a negative number such as -1 clears it to
    // absent. Text is logged and leaves 0.001 in place.
    if (auto it = o.find("revenue"); it != o.end()) {
        if (it->is_number() && it->get<double>() >= 0)
            s.revenue = it->get<double>();
        else if (it->is_null() || it->is_number())
            s.revenue.reset();
        else
            Log::Warning("scriptedAds.revenue: expected a number or null; keeping the default");
    }
    return s;
}

// The result holds data in each case; only the revenue inside it may be absent. A test that wants
// an impression with no data passes an empty optional to RaiseImpression.
std::optional<ImpressionData> ScriptedAdMediation::Impression(AdUnitKind kind) const {
    return ImpressionData{NetworkName(), UnitName(kind), "scripted-instance", script.revenue};
}

void ScriptedAdMediation::DoInit(const std::vector<AdUnitKind>&) {
    // When the script withholds completion the flag stays false, so a later init can still
    // complete once initCompletes is turned on.
    if (initialised_ || !script.initCompletes) return;
    initialised_ = true;
    Later(0, [this] { initCompleted.Raise(); });
}

void ScriptedAdMediation::DoLoadInterstitial() {
    if (script.loadError) {
        // The ready flag drops at once, before the failure event, so an ad left from an earlier
        // load is lost too.
        interstitialReady_ = false;
        Later(0, [this] { interstitialEvents.loadFailed.Raise({509, "scripted load error"}); });
        return;
    }
    if (!script.interstitialReady) return;
    Later(0, [this] {
        // Set together with the event, so the ad isn't reported ready until the scheduler runs.
        interstitialReady_ = true;
        interstitialEvents.ready.Raise(Info(AdUnitKind::Interstitial));
    });
}

void ScriptedAdMediation::DoShowInterstitial(const std::string&) {
    const AdInfo info = Info(AdUnitKind::Interstitial);
    // A scripted failure leaves the ready flag as it was, unlike a show that goes ahead.
    if (script.interstitialOutcome == "showFail") {
        Later(0, [this, info] { interstitialEvents.showFailed.Raise({520, "scripted show failure"}, info); });
        return;
    }
    interstitialReady_ = false;
    // Set at the request, so InterstitialOnScreen() is already true before the opened event is
    // delivered.
    interstitialShowing_ = true;
    Later(0, [this, info] {
        interstitialEvents.opened.Raise(info);
        interstitialEvents.showSucceeded.Raise(info);
        impressionSuccess.Raise(Impression(AdUnitKind::Interstitial));
        // The outcome is read again when the events run, so a script changed since the request
        // decides whether the ad closes by itself.
        if (script.interstitialOutcome == "close") CloseInterstitial();
    });
}

void ScriptedAdMediation::CloseInterstitial() {
    // A second close, or one with nothing on screen, raises no event. The flag drops before closed
    // is raised, so a listener sees the ad as gone.
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    interstitialEvents.closed.Raise(Info(AdUnitKind::Interstitial));
}

void ScriptedAdMediation::DoLoadRewardedVideo() {
    Later(0, [this] {
        // Unlike an interstitial load, the script is read at delivery, and a video that isn't
        // ready is reported as unavailable rather than met with silence.
        if (script.loadError || !script.rewardReady) {
            rewardAvailable_ = false;
            rewardedEvents.unavailable.Raise();
            return;
        }
        rewardAvailable_ = true;
        rewardedEvents.available.Raise(Info(AdUnitKind::RewardedVideo));
    });
}

void ScriptedAdMediation::DoShowRewardedVideo(const std::string&) {
    const AdInfo info = Info(AdUnitKind::RewardedVideo);
    if (script.rewardOutcome == "showFail") {
        Later(0, [this, info] { rewardedEvents.showFailed.Raise({520, "scripted show failure"}, info); });
        return;
    }
    // The show leaves rewardAvailable_ as it is; a load or SetRewardAvailable changes it.
    rewardedShowing_ = true;
    Later(0, [this, info] {
        rewardedEvents.opened.Raise(info);
        impressionSuccess.Raise(Impression(AdUnitKind::RewardedVideo));
        // "hold" matches neither line, so the video stays up. If an opened listener has already
        // finished it, these calls find the flag cleared and do nothing.
        if (script.rewardOutcome == "complete") FinishRewarded(VideoEnd::Watched);
        if (script.rewardOutcome == "cancel") FinishRewarded(VideoEnd::ClosedEarly);
    });
}

void ScriptedAdMediation::FinishRewarded(VideoEnd end) {
    if (!rewardedShowing_) return;
    rewardedShowing_ = false;
    const AdInfo info = Info(AdUnitKind::RewardedVideo);
    // The reward comes before closed, in the same order as the house network, so game code sees
    // one sequence on both.
    if (end == VideoEnd::Watched) rewardedEvents.rewarded.Raise(Placement{}, info);
    rewardedEvents.closed.Raise(info);
}

void ScriptedAdMediation::RaiseImpression(std::optional<ImpressionData> data) { impressionSuccess.Raise(data); }

void ScriptedAdMediation::DoLoadBanner(BannerPosition) {
    // Either flag fails the banner; bannerLoadError alone lets the other formats keep loading.
    if (script.loadError || script.bannerLoadError) {
        Later(0, [this] { bannerEvents.loadFailed.Raise({509, "scripted banner load error"}); });
        return;
    }
    Later(0, [this] {
        bannerEvents.loaded.Raise(Info(AdUnitKind::Banner));
        impressionSuccess.Raise(Impression(AdUnitKind::Banner));
    });
}

void ScriptedAppOpenAd::DoShow() {
    // Counted before anything else, so ShowCount() includes shows that fail or have no scheduler.
    ++shows_;
    if (!later_) return;
    std::weak_ptr<AppOpenAd> weak = std::static_pointer_cast<AppOpenAd>(shared_from_this());
    // The outcome was fixed when the ad was loaded; changing the script afterwards affects only
    // ads loaded later.
    const std::string outcome = outcome_;
    later_(0, [weak, outcome] {
        auto ad = std::static_pointer_cast<ScriptedAppOpenAd>(weak.lock());
        // The weak pointer was made from this very object, so the cast back is valid; a dropped ad
        // gives null and ends here.
        if (!ad) return;
        if (outcome == "presentFail") {
            ad->failedToPresent.Raise("scripted present failure");
            return;
        }
        ad->opened.Raise();
        ad->impressionRecorded.Raise();
        // This amount is fixed and doesn't follow the script's revenue.
        ad->paid.Raise(AdValue{"USD", 1200});
        if (outcome == "close") ad->closed.Raise();
    });
}

// Raises closed immediately, and again on each call, since the ad keeps no on-screen flag.
void ScriptedAppOpenAd::Dismiss() { closed.Raise(); }

void ScriptedMobileAds::DoLoadAppOpen(const std::string&, AppOpenCompletion completion) {
    // Counts every load request, including failed ones and those without a completion.
    ++loadCount;
    if (!completion) return;
    if (!script.appOpenReady) {
        Later(0, [completion] { completion(nullptr, "scripted: no fill"); });
        return;
    }
    auto ad = std::make_shared<ScriptedAppOpenAd>(Sched(), script.appOpenOutcome);
    Adopt(*ad);
    // Set during the request, before the completion is delivered, so a test can reach the ad
    // straight away. It also keeps the ad alive until the next successful load replaces it.
    lastAd = ad;
    Later(0, [completion, ad] { completion(ad, ""); });
}

void ScriptedMobileAds::DoLoadNative(const std::string&, NativeCompletion completion) {
    if (!completion) return;
    // Native loads succeed whatever the script says. The content lasts only while the completion
    // runs.
    Later(0, [completion] {
        NativeAdContent content;
        content.iconSprite = "native_icon";
        content.headline = "Scripted native ad";
        completion(&content, "");
    });
}

}  // namespace tess::ads
