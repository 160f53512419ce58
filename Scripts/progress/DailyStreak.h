#pragma once
// The daily challenge's days in the statistics: the last day played on its own date, that day's best,
// and the run of consecutive days played up to it. A game counts for its day only when it started on
// that day (UTC): a past day's practice game changes neither the day's best nor the streak.
#include <cstdint>
#include <optional>

#include "Scripts/model/Daily.h"

namespace progress {

// Every day a date of the game can have (2000-01-01 to 9999-12-31).
inline constexpr int64_t kMaxStreak = 2921939;

struct DailyDays {
    std::optional<model::DailyDate> last;  // the latest day played on its date
    int64_t lastBest = 0;                  // the best score of that day
    int64_t streak = 0;                    // consecutive days played, ending at `last`
    int64_t longestStreak = 0;
    bool operator==(const DailyDays&) const = default;
};

// Days since 1970-01-01.
int64_t DayNumber(model::DailyDate date);

// Counts a game of `day` played on that day. A day before the last one counted (a clock set back)
// changes nothing.
void CountDay(DailyDays& days, model::DailyDate day, int64_t score);

// What the menu shows on `today`: the day's best (nullopt before a game today) and the streak, still
// alive when the last day played is today or yesterday.
struct DailyStanding {
    std::optional<int64_t> todayBest;
    int64_t streak = 0;
    bool operator==(const DailyStanding&) const = default;
};
DailyStanding StandingOn(const DailyDays& days, model::DailyDate today);

}  // namespace progress
