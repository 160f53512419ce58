#pragma once
// The runner's replay hook.
//
// Step {"replay": FILE}: reads the replay file (a path, relative to the runner's working folder) and
// plays it again on the rules from its seed. A replay that is refused does not stop the script; the
// dump says why.
//
// Dump member "replay": null before any replay step; then, for the last one, {"file", "mode", "score",
// "board", "refused"}: the score and the board the rules reached (the board as every cell rows first,
// {"i", "j", "status", "IdSprite"}, like "cells"), never the ones written in the file, and "refused" null;
// or, for a refused replay, "refused" the reason with "score" and "mode" null and "board" [].
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Scripts/model/Board.h"

namespace tess {
class ScenarioRunner;
}

void RegisterReplayRunner(tess::ScenarioRunner& runner);

// Every cell rows first as {"i", "j", "status", "IdSprite"}, like "cells".
nlohmann::json BoardCells(const model::Board& board);

// The dump member for one replay file.
nlohmann::json DumpReplayCheck(const std::filesystem::path& file);
