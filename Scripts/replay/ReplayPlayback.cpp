/*
 * Plays a recorded log against a clock that the caller moves on. The constructor works out when
 * each move is due, and Advance steps the player through the moves whose time has come, keeping
 * the last one for display. Restart resets the clock, the player and the last move but leaves the
 * speed and the pause as they are.
 */
#include "Scripts/replay/ReplayPlayback.h"

#include <algorithm>

namespace replayview {

namespace {
// The clock runs in doubles of frame steps (1/60 s): a move due exactly at a frame comes on that frame.
constexpr double kDueSlackMs = 1e-6;
}  // namespace

std::vector<int64_t> MoveTimes(const std::vector<model::LoggedMove>& moves) {
    std::vector<int64_t> out;
    out.reserve(moves.size());
    int64_t at = kLeadInMs, lastMs = 0;
    for (size_t k = 0; k < moves.size(); ++k) {
        // The first move comes at kLeadInMs whatever its own time; later gaps are clamped, so a
        // long wait is shortened.
        if (k > 0) at += std::clamp(moves[k].ms - lastMs, kShortestStepMs, kLongestStepMs);
        lastMs = moves[k].ms;
        out.push_back(at);
    }
    return out;
}

// `log_` must be declared before the other two: it copies `log` before the move, and `times_`
// reads it.
Playback::Playback(model::GameLog log) : log_(log), player_(std::move(log)), times_(MoveTimes(log_.moves)) {}

void Playback::Restart() {
    player_ = model::LogPlayer(log_);
    clockMs_ = 0;
    shownAtMs_ = 0;
    last_.reset();
}

int Playback::Advance(double seconds) {
    if (run_ == Run::Paused || seconds <= 0) return 0;
    clockMs_ += seconds * 1000.0 * static_cast<int>(speed_);
    int played = 0;
    // One long frame can play several moves.
    while (!AtEnd() && static_cast<double>(times_[player_.Played()]) <= clockMs_ + kDueSlackMs) {
        const model::LoggedMove& move = log_.moves[player_.Played()];
        ShownMove shown;
        // Board and piece are taken before Step, which changes the game.
        shown.before = GetGame().GetBoard();
        const std::optional<size_t> index = player_.Game().TrayIndexOf(move.slot, move.shape);
        if (index) shown.piece = GetGame().Tray()[*index];
        shown.anchor = move.cell;
        const std::optional<model::TurnResult> turn = player_.Step();
        if (!turn) break;
        shown.turn = *turn;
        // The due time, not the clock, so a late frame does not make the clear last longer.
        shownAtMs_ = static_cast<double>(times_[player_.Played() - 1]);
        last_ = std::move(shown);
        ++played;
    }
    return played;
}

bool Playback::ShowingClear() const {
    return last_ && clockMs_ < shownAtMs_ + static_cast<double>(kClearShowMs) - kDueSlackMs;
}

std::optional<int> Playback::NextSlot() const {
    if (AtEnd()) return std::nullopt;
    return log_.moves[player_.Played()].slot;
}

}  // namespace replayview
