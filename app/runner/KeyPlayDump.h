#pragma once
// The runner's "keyPlay" dump member: the piece held by the keys or the controller, null when none.
#include <nlohmann/json.hpp>

class AppContext;

nlohmann::json DumpKeyPlay(const AppContext& app);
