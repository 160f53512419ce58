/*
 * Picks the ad networks at start-up from a setting and wires them to the shared request log and a
 * scheduler. Awake makes the log and analytics, then takes one branch per network name, and each
 * branch ends in UseNetworks, which installs and attaches the mediation and mobile-ads pair. What
 * the networks schedule comes back through this component's Invoke.
 */
#include "services/ads/AdNetworkHost.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "services/ads/HouseAdPresenter.h"
#include "services/ads/HouseAds.h"
#include "services/ads/NoneAds.h"
#include "services/ads/ScriptedAds.h"

namespace tess::ads {
namespace {
constexpr double kMaxHouseRevenue = 1000;  // per impression
}  // namespace

void AdNetworkHost::Awake() {
    Engine& engine = GetEngine();
    auto clock = [&engine] { return engine.time.realtimeSinceStartup(); };
    // UseNetworks passes this log on as a raw pointer, so it has to exist before any branch below.
    requests_ = std::make_unique<AdRequestLog>(clock);
    analytics_ = std::make_unique<Analytics>(engine.paths().DataDir() / "analytics.jsonl", clock);

    const Settings& settings = engine.settings();
    network_ = settings.GetString("adNetwork", "house");
    if (network_ == "scripted") {
        const ScriptedAdScript script = ScriptedAdScript::FromJson(settings.Raw("scriptedAds"));
        UseNetworks(std::make_unique<ScriptedAdMediation>(script), std::make_unique<ScriptedMobileAds>(script));
        return;
    }
    if (network_ == "none") {
        UseNetworks(std::make_unique<NoneAdMediation>(), std::make_unique<NoneMobileAds>());
        return;
    }
    if (network_ != "house") {
        Log::Error("adNetwork: unknown network \"" + network_ + "\"; using the house ads");
        network_ = "house";
    }
    HouseAdConfig config;
    config.fail = settings.GetBool("houseAdFail", false);
    config.storeUrl = settings.GetString("houseAdStoreUrl", "");
    // A missing or non-numeric setting is skipped without a warning and leaves the config's own
    // default.
    if (const nlohmann::json* rev = settings.Raw("houseAdRevenue"); rev && rev->is_number()) {
        // Reported in millionths as a 64-bit integer: a revenue out of this range could not be.
        if (rev->get<double>() >= 0 && rev->get<double>() <= kMaxHouseRevenue)
            config.revenue = rev->get<double>();
        else
            Log::Warning("setting houseAdRevenue is not between 0 and " +
                         std::to_string(static_cast<int>(kMaxHouseRevenue)) + "; no revenue is reported");
    }
    presenterNode_ = &GetNode().CreateChild("HouseAdCanvas");
    Ref<HouseAdPresenter> presenter(&presenterNode_->AddComponent<HouseAdPresenter>());
    UseNetworks(std::make_unique<HouseAdMediation>(presenter, config),
                std::make_unique<HouseMobileAds>(presenter, config));
}

void AdNetworkHost::OnApplicationPause(bool paused) {
    // mobile_ is null until UseNetworks has run.
    if (mobile_) mobile_->NotifyAppState(paused ? AppState::Background : AppState::Foreground);
}

// Only the house branch of Awake makes the node, so with the other networks this is null.
HouseAdPresenter* AdNetworkHost::Presenter() const {
    return presenterNode_ ? presenterNode_->GetComponent<HouseAdPresenter>() : nullptr;
}

void AdNetworkHost::UseNetworks(std::unique_ptr<AdMediation> mediation, std::unique_ptr<MobileAds> mobile) {
    mediation_ = std::move(mediation);
    mobile_ = std::move(mobile);
    // The mediation keeps the raw log pointer; requests_ is declared before mediation_, so it is
    // destroyed after it.
    mediation_->Attach(MakeScheduler(), requests_.get());
    mobile_->Attach(MakeScheduler(), requests_.get());
    // Replaces the configured name with the one the mediation reports, so NetworkName() matches
    // the entries it logs.
    network_ = mediation_->NetworkName();
}

Scheduler AdNetworkHost::MakeScheduler() {
    Ref<AdNetworkHost> self(this);
    return [self](double delay, std::function<void()> fn) {
        if (AdNetworkHost* host = self.get()) host->Invoke("ad-service", delay, std::move(fn));
    };
}

}  // namespace tess::ads
