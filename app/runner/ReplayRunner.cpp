/*
 * Checks replay files and keeps the latest result for the dump. The "replay" step stores what
 * DumpReplayCheck returns, and the dump section hands out a copy of it.
 */
#include "app/runner/ReplayRunner.h"

#include <memory>

#include "Scripts/progress/Replay.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"

// Cells go row by row, so (i, j) is at index i * Side() + j; with a side of 8, (1, 2) is entry 10.
nlohmann::json BoardCells(const model::Board& board) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < board.Side(); ++i)
        for (int j = 0; j < board.Side(); ++j)
            out.push_back({{"i", i},
                           {"j", j},
                           {"status", static_cast<int>(board.Status({i, j}))},
                           {"IdSprite", board.Colour({i, j})}});
    return out;
}

nlohmann::json DumpReplayCheck(const std::filesystem::path& file) {
    const progress::ReplayCheck check = progress::CheckReplayFile(file);
    // Every key is set up front, so a refused file gives the same members as an accepted one.
    nlohmann::json out = {{"file", file.string()},
                          {"mode", nullptr},
                          {"score", nullptr},
                          {"board", nlohmann::json::array()},
                          {"refused", nullptr}};
    if (!check.game) {
        out["refused"] = check.refused;
        tess::Log::Info("replay " + file.string() + " refused: " + check.refused);
        return out;
    }
    out["mode"] = std::string(progress::KindName(check.replay->Kind()));
    out["score"] = check.game->GetGame().Score();
    out["board"] = BoardCells(check.game->GetGame().GetBoard());
    return out;
}

void RegisterReplayRunner(tess::ScenarioRunner& runner) {
    // Shared by both lambdas, which outlive this call; it stays null until the first valid step.
    auto last = std::make_shared<nlohmann::json>(nullptr);
    runner.RegisterStep("replay", [last](const nlohmann::json& value) -> std::optional<std::string> {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            return "expected the path of a replay file";
        *last = DumpReplayCheck(value.get<std::string>());
        // A refused replay is no step error either; the reason is found in the dump and the log.
        return std::nullopt;
    });
    runner.RegisterDumpSection("replay", [last] { return *last; });
}
