#pragma once
// The ad layer's one persistent node: the ad services (with the house ads' canvas when that network is
// chosen), the facade and the start-up component, linked to the game by `game`. Made once; later calls
// return the same node.
#include <nlohmann/json.hpp>

#include "SDKScripts/AdGameLink.h"

namespace tess {
class Node;
class Scene;
}  // namespace tess

tess::Node& CreateAdLayer(tess::Scene& scene, const AdGameLink& game);

// The analytics events and the ad requests since the last call, for the runner's dumps ([] without an
// ad layer).
nlohmann::json TakeAnalyticsForDump();
nlohmann::json TakeAdRequestsForDump();
// What the house network shows now: {"card", "cardClose", "video", "banner"}; null for other networks.
nlohmann::json AdScreenForDump();
