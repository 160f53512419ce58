#include "SDKScripts/AdLayer.h"

#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AdsFacade.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/HouseAdPresenter.h"

tess::Node& CreateAdLayer(tess::Scene& scene, const AdGameLink& game) {
    // Every scene builder may ask; the layer made first serves the whole run.
    if (auto* host = tess::ads::AdNetworkHost::instance; host && !host->GetNode().IsDestroyPending())
        return host->GetNode();
    tess::Node& node = scene.CreateNode("AdLayer");
    scene.DontDestroyOnLoad(node);
    node.AddComponent<tess::ads::AdNetworkHost>();
    node.AddComponent<AdsFacade>().game = game;
    node.AddComponent<AdsAppSDK>().game = game;
    return node;
}

nlohmann::json TakeAnalyticsForDump() {
    auto* host = tess::ads::AdNetworkHost::instance;
    return host ? host->GetAnalytics().Take() : nlohmann::json::array();
}

nlohmann::json AdScreenForDump() {
    auto* host = tess::ads::AdNetworkHost::instance;
    const tess::ads::HouseAdPresenter* p = host ? host->Presenter() : nullptr;
    if (!p) return nullptr;
    return {{"card", p->CardShowing()},
            {"cardClose", p->CloseButtonShowing()},
            {"video", p->VideoShowing()},
            {"banner", p->BannerShowing()}};
}

nlohmann::json TakeAdRequestsForDump() {
    auto* host = tess::ads::AdNetworkHost::instance;
    return host ? host->Requests().Take() : nlohmann::json::array();
}
