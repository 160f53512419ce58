#pragma once
// Whole games recorded through the rules for the replay screens' tests: the first piece that fits at
// its first anchor, with a cycle of gaps between moves (a quick one, an ordinary one, a long think, a
// very quick one), played to the end and kept as a replay.
#include <cstdint>
#include <iterator>
#include <string>

#include "Scripts/model/EndTest.h"
#include "Scripts/model/RecordedGame.h"
#include "Scripts/progress/Replay.h"

namespace testgames {

inline constexpr int64_t kGaps[] = {300, 700, 9000, 100};

inline progress::Replay PlayedGame(model::Mode mode, uint64_t seed, int64_t savedMs = 1714571402123) {
    model::RecordedGame game(model::GameSetup::Standard(mode, seed));
    int64_t ms = 0;
    for (size_t k = 0; game.GetGame().GetPhase() == model::Phase::Playing; ++k) {
        ms += kGaps[k % std::size(kGaps)];
        bool placed = false;
        for (const model::Piece& piece : game.GetGame().Tray()) {
            const auto anchor = model::FirstFit(game.GetGame().GetBoard(), model::ShapeOf(piece.shape));
            if (!anchor) continue;
            const model::TurnResult turn = game.Place(piece.slot, piece.shape, *anchor, ms);
            if (game.GetGame().GetPhase() == model::Phase::Playing && turn.check.fitting == 0)
                game.Jam(model::RewardVideo::NotReady);
            placed = true;
            break;
        }
        if (!placed) break;
    }
    progress::Replay out;
    out.log = game.Log(model::GameEnd::Over, ms + 500);
    out.gameVersion = std::string(progress::GameVersion());
    out.startedMs = savedMs - 300000;
    out.savedMs = savedMs;
    out.sequence = 1;
    return out;
}

}  // namespace testgames
