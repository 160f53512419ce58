/*
 * Builds the persistent node that carries the ad services and their two client components, and
 * reads the services' state for dumps. The node is found again through the context's host, so a
 * second call adds nothing while it lives.
 */
#include "SDKScripts/AdLayer.h"

#include "SDKScripts/AdContext.h"
#include "SDKScripts/AdsAppSDK.h"
#include "SDKScripts/AdsFacade.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdNetworkHost.h"
#include "services/ads/HouseAdPresenter.h"

tess::Node& CreateAdLayer(tess::Scene& scene, AdContext& ads, const AdGameLink& game) {
    // Every scene builder may ask; the layer made first serves the whole run.
    if (auto* host = ads.Host(); host && !host->GetNode().IsDestroyPending()) return host->GetNode();
    tess::Node& node = scene.CreateNode("AdLayer");
    scene.DontDestroyOnLoad(node);
    // The host is registered first, so the components added next can find the services through the
    // context.
    ads.SetHost(node.AddComponent<tess::ads::AdNetworkHost>());
    node.AddComponent<AdsFacade>(ads).game = game;
    node.AddComponent<AdsAppSDK>(ads).game = game;
    return node;
}

nlohmann::json TakeAnalyticsForDump(const AdContext& ads) {
    auto* host = ads.Host();
    return host ? host->GetAnalytics().Take() : nlohmann::json::array();
}

nlohmann::json AdScreenForDump(const AdContext& ads) {
    auto* host = ads.Host();
    const tess::ads::HouseAdPresenter* p = host ? host->Presenter() : nullptr;
    // The null pointer becomes JSON null, which tells "no house ads here" from a house network
    // that shows nothing.
    if (!p) return nullptr;
    return {{"card", p->CardShowing()},
            {"cardClose", p->CloseButtonShowing()},
            {"video", p->VideoShowing()},
            {"banner", p->BannerShowing()}};
}

nlohmann::json TakeAdRequestsForDump(const AdContext& ads) {
    auto* host = ads.Host();
    return host ? host->Requests().Take() : nlohmann::json::array();
}
