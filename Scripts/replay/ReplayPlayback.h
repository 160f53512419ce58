#pragma once
// A recorded game played back move by move on a clock: each move comes at its recorded pace (the gaps
// between moves as played, each brought between a short and a long pause so nothing flashes by and a
// long think does not stall the show), at 1x, 2x or 4x, with pause. Plain C++ on the rules: the view asks
// what to draw.
#include <cstdint>
#include <optional>
#include <vector>

#include "Scripts/model/RecordedGame.h"

namespace replayview {

enum class Speed { X1 = 1, X2 = 2, X4 = 4 };
enum class Run { Playing, Paused };

// In ms of play time at 1x.
inline constexpr int64_t kLeadInMs = 1000;  // before the first move
inline constexpr int64_t kShortestStepMs = 500;
inline constexpr int64_t kLongestStepMs = 2500;
inline constexpr int64_t kClearShowMs = 400;  // the lines a move completed stay lit this long

// When each move comes, in ms of playback at 1x from the start.
std::vector<int64_t> MoveTimes(const std::vector<model::LoggedMove>& moves);

// The move just shown: the board it was played on, the piece and where it went, and what the turn did.
struct ShownMove {
    model::Board before;
    model::Piece piece;
    model::CellPos anchor;
    model::TurnResult turn;
};

class Playback {
public:
    // `log` has been checked (progress::CheckReplay); a record that still refuses on the way stops there.
    explicit Playback(model::GameLog log);

    // Runs the playback clock by `seconds` of the engine's clock; returns the moves played.
    int Advance(double seconds);
    void SetSpeed(Speed speed) { speed_ = speed; }
    void SetRun(Run run) { run_ = run; }
    // From the first move again.
    void Restart();

    Speed GetSpeed() const { return speed_; }
    Run GetRun() const { return run_; }
    bool AtEnd() const { return player_.Done(); }
    const model::Game& GetGame() const { return player_.Game().GetGame(); }
    size_t Played() const { return player_.Played(); }
    size_t MoveCount() const { return player_.MoveCount(); }
    const std::optional<ShownMove>& LastMove() const { return last_; }
    // True while the lines of the move just played are still lit.
    bool ShowingClear() const;
    // The playback clock, ms at 1x.
    double ClockMs() const { return clockMs_; }
    // Since the move just shown came, ms at 1x.
    double SinceShownMs() const { return clockMs_ - shownAtMs_; }
    // The slot of the piece the next move plays, if any.
    std::optional<int> NextSlot() const;

private:
    model::GameLog log_;
    model::LogPlayer player_;
    std::vector<int64_t> times_;
    double clockMs_ = 0;
    double shownAtMs_ = 0;
    Speed speed_ = Speed::X1;
    Run run_ = Run::Playing;
    std::optional<ShownMove> last_;
};

}  // namespace replayview
