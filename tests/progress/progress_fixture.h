#pragma once
// Shared by the progress tests: a data folder of its own, quiet logs, and finished games played by the
// simple player and turned into replays.
#include <gtest/gtest.h>

#include "Scripts/progress/Replay.h"
#include "engine/io_temp_dir.h"
#include "model/simple_player.h"

namespace progresstest {

inline constexpr int64_t kMay1 = 1714521600000;  // 2024-05-01T00:00:00.000Z

struct Played {
    progress::Replay replay;
    model::GameTally tally;
};

// A game of the plan played to its end (or maxMoves), recorded as started at `startedMs`.
inline Played PlayReplay(const modeltest::PlayPlan& plan, int64_t startedMs,
                         std::optional<model::GameEnd> end = std::nullopt) {
    const model::RecordedGame game = modeltest::PlayGame(plan);
    Played out;
    const int64_t ms = game.Moves().empty() ? 0 : game.Moves().back().ms + 500;
    out.replay.log = game.Log(end.value_or(modeltest::EndOf(game)), ms);
    out.replay.gameVersion = "0.1.0";
    out.replay.startedMs = startedMs;
    out.replay.savedMs = startedMs + ms;
    out.tally = game.Tally();
    return out;
}

inline Played PlayClassic(uint64_t seed, int64_t startedMs, int maxMoves = 5000) {
    modeltest::PlayPlan plan{model::GameSetup::Standard(model::Mode::Classic, seed)};
    plan.maxMoves = maxMoves;
    return PlayReplay(plan, startedMs);
}

class ProgressTest : public tess::testing::QuietLogTest {
protected:
    tess::testing::TempDir dir;
};

}  // namespace progresstest
