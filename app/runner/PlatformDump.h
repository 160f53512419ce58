#pragma once
// The runner's "platform" dump member: what the headless platform was asked to put on the clipboard
// and to open in the browser ({"clipboard", "opened"}), and "share": the last screenshot's path and the
// share notice on screen. Null members where the engine runs another platform or has no share service.
#include <nlohmann/json.hpp>

class AppContext;

namespace tess {
class Engine;
}

nlohmann::json DumpPlatform(tess::Engine& engine);
nlohmann::json DumpShare(const AppContext& app);
