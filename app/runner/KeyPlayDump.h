#pragma once
// The runner's "keyPlay" dump member: the piece held by the keys or the controller, null when none.
#include <nlohmann/json.hpp>

namespace tess {
class Scene;
}

nlohmann::json DumpKeyPlay(tess::Scene& scene);
