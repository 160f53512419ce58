/*
 * Walks the scene's components once and reports what the start-up and menu panels show. The
 * members start as null, and a component recognised by its dynamic cast overwrites its own; if the
 * scene held two of one class, the last one visited would win.
 */
#include "app/runner/StartupDump.h"

#include "AdController/CrossProm/Scripts/CrossPromotionScript.h"
#include "SDKScripts/LoadingManager.h"
#include "SDKScripts/native/NativeAdScript.h"
#include "engine/scene/Scene.h"
#include "services/ads/NativeAd.h"

nlohmann::json DumpStartup(tess::Scene& scene) {
    nlohmann::json out = {{"consentPanel", nullptr}, {"loading", nullptr}, {"cross", nullptr}, {"native", nullptr}};
    scene.ForEachComponent([&out](tess::Component& c) {
        if (auto* loading = dynamic_cast<LoadingManager*>(&c)) {
            out["consentPanel"] = loading->ConsentPanelShown();
            out["loading"] = loading->Loading();
        } else if (auto* cross = dynamic_cast<CrossPromotionScript*>(&c)) {
            const ProductEntity* p = cross->Chosen();
            // The panel can exist before a product is chosen or a player is set, hence the null
            // product and the zero frame numbers.
            const PromoVideoPlayer* player = cross->player.get();
            out["cross"] = {{"shown", cross->IsShown()},
                            {"product", p ? nlohmann::json(p->StoreId) : nlohmann::json(nullptr)},
                            {"frame", player ? player->frame() : 0},
                            {"frameCount", player ? player->frameCount() : 0}};
        } else if (auto* native = dynamic_cast<NativeAdScript*>(&c)) {
            // "shown" follows the icon, not the ad: without an ad the headline is empty and the
            // clicks are 0.
            const bool shown = native->icon.get() != nullptr;
            out["native"] = {{"shown", shown},
                             {"headline", native->nativeAd ? native->nativeAd->GetHeadlineText() : std::string()},
                             {"clicks", native->nativeAd ? native->nativeAd->Clicks() : 0}};
        }
    });
    return out;
}
