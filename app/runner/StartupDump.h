#pragma once
// The runner's "startup" dump member: the consent panel and loading state of the start-up scene, the
// cross-promotion panel and the native ad of the menu (null members where the scene has none).
#include <nlohmann/json.hpp>

namespace tess {
class Scene;
}

nlohmann::json DumpStartup(tess::Scene& scene);
