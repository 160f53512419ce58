#pragma once
// The timed mode's clock in whole seconds: it starts at 120, loses one a tick, and time collected from
// bonuses never takes it above 120. A tick with nothing left is the end of the game.
#include <algorithm>

namespace model {

inline constexpr int kTimedSeconds = 120;

enum class ClockTick { Counted, TimeUp };

class Countdown {
public:
    explicit Countdown(int seconds = kTimedSeconds) : left_(std::clamp(seconds, 0, kTimedSeconds)) {}
    int SecondsLeft() const { return left_; }
    ClockTick Step() {
        if (left_ <= 0) return ClockTick::TimeUp;
        --left_;
        return ClockTick::Counted;
    }
    void Credit(int seconds) { left_ = std::clamp(left_ + std::max(seconds, 0), 0, kTimedSeconds); }
    bool operator==(const Countdown&) const = default;

private:
    int left_;
};

}  // namespace model
