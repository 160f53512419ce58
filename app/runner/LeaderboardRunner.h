#pragma once
// The runner's leaderboard hooks.
//
// Dump member "leaderboard": what the screen shows -- the rows and the player's row as their texts
// read, with their screen boxes ([x, y, width, height], top-left origin) -- and whether the loading
// indicator, the notice and the rename field are up. Null when the scene has no leaderboard screen.
//
// Step {"leaderboard_wait": S}: the reply is a real transfer, so virtual frames alone cannot wait for
// it. Runs frames while the loading indicator shows, for at most S seconds of wall time (0 < S <= 30),
// letting the transfer's thread run between frames; then one more frame.
//
// Step {"web_wait": S}: the same, while any web transfer is still in flight (a score submitted at the
// end of a game, say).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class AppContext;

namespace tess {
class HttpClient;
class ScenarioRunner;
}  // namespace tess

nlohmann::json DumpLeaderBoard(const AppContext& app);
std::optional<std::string> WaitForLeaderBoard(tess::ScenarioRunner& runner, const AppContext& app,
                                              const nlohmann::json& value);
std::optional<std::string> WaitForWeb(tess::ScenarioRunner& runner, const tess::HttpClient& http,
                                      const nlohmann::json& value);
