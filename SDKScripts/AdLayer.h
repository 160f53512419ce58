#pragma once
// The ad layer's one persistent node: the ad services (with the house ads' canvas when that network is
// chosen), the facade and the start-up component, held by the app's ad context `ads` and linked to the
// game by `game`. Made once per context; later calls return the same node while it lives.
#include <nlohmann/json.hpp>

#include "SDKScripts/AdGameLink.h"

class AdContext;

namespace tess {
class Node;
class Scene;
}  // namespace tess

tess::Node& CreateAdLayer(tess::Scene& scene, AdContext& ads, const AdGameLink& game);

// The analytics events and the ad requests since the last call, for the runner's dumps ([] without an
// ad layer).
nlohmann::json TakeAnalyticsForDump(const AdContext& ads);
nlohmann::json TakeAdRequestsForDump(const AdContext& ads);
// What the house network shows now: {"card", "cardClose", "video", "banner"}; null for other networks.
nlohmann::json AdScreenForDump(const AdContext& ads);
