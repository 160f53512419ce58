/*
 * Start() runs StartUp(), which requests the mobile-ads start, waits for the dependency check and
 * then hands over to initLoading() for the delay, the ad and the scene. A failed check is logged
 * and leaves app unset, but does not stop the chain.
 */
#include "SDKScripts/SceneLoadingManager.h"

#include <memory>

#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AppAdListener.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Engine.h"
#include "services/ads/AdNetworkHost.h"

void SceneLoadingManager::Start() { StartRoutine(StartUp()); }

tess::Routine SceneLoadingManager::StartUp() {
    if (auto* host = tess::ads::AdNetworkHost::instance) host->Mobile().Initialize([] {});
    auto done = std::make_shared<bool>(false);
    const std::filesystem::path dataDir = GetEngine().paths().DataDir();
    tess::Ref<SceneLoadingManager> self(this);
    // The flag is set before the status is looked at, so the waiting routine goes on after a
    // failure too.
    tess::ads::AnalyticsDependencies::CheckAndFixDependencies(dataDir, [self, done, dataDir](tess::ads::DependencyStatus status) {
        *done = true;
        SceneLoadingManager* m = self.get();
        if (!m) return;
        if (status != tess::ads::DependencyStatus::Available) {
            tess::Log::Error(std::string("Could not resolve all analytics dependencies: ") + tess::ads::DependencyStatusName(status));
            return;
        }
        m->app = tess::ads::AnalyticsDependencies::DefaultInstance(dataDir);
    });
    auto checked = tess::WaitUntil([done] { return *done; });
    co_await checked;
    StartRoutine(initLoading());
}

tess::Routine SceneLoadingManager::initLoading() {
    co_await tess::WaitForSeconds(LOADING_DELAY);
    // The listener outlives this component; the engine outlives the listener.
    tess::Engine* engine = &GetEngine();
    // A copy, because reload may run when this component and its sceneName are gone.
    const std::string scene = sceneName;
    auto reload = [engine, scene] {
        // Clearing may drop the listener that holds this lambda; its captures stay usable for the
        // next line because AppAdListener calls a copy.
        AdsAppSDK::ClearOpenListener();
        engine->LoadScene(scene);
    };
    AppAdListener listener;
    listener.onAdShowConpleted = reload;
    listener.onAdError = reload;
    listener.onAdCancel = reload;
    AdsAppSDK::showOpenAds(listener);
    engine->LoadScene(sceneName);
}
