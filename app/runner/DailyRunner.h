#pragma once
// The runner's "daily" member: null unless the game set up is the daily challenge, else
// {"date": "YYYY-MM-DD", "best": the day's best kept by the statistics (null before a game counted on
// that day), "streak": consecutive days played as of today (UTC), "practice": true for a past day}.
#include <nlohmann/json.hpp>

class AppContext;
namespace tess {
class Engine;
}

nlohmann::json DumpDaily(tess::Engine& engine, const AppContext& app);
