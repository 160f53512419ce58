/*
 * Keeps a streak of consecutive days played: CountDay records a score into the stored days,
 * StandingOn reads them for a given day without changing them, and both measure gaps with
 * DayNumber.
 */
#include "Scripts/progress/DailyStreak.h"

#include <algorithm>
#include <chrono>

namespace progress {

// Days since 1 January 1970, so neighbouring dates differ by 1 even across the end of a month or
// year.
int64_t DayNumber(model::DailyDate date) {
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    return sys_days{ymd}.time_since_epoch().count();
}

void CountDay(DailyDays& days, model::DailyDate day, int64_t score) {
    score = std::max<int64_t>(score, 0);
    // An earlier day is ignored, leaving streak and best untouched.
    if (days.last && day < *days.last) return;
    if (days.last && day == *days.last) {
        days.lastBest = std::max(days.lastBest, score);
        return;
    }
    const bool nextDay = days.last && DayNumber(day) - DayNumber(*days.last) == 1;
    // A gap of two days or more restarts at 1.
    days.streak = nextDay ? std::min(days.streak + 1, kMaxStreak) : 1;
    days.longestStreak = std::max(days.longestStreak, days.streak);
    days.last = day;
    days.lastBest = score;
}

DailyStanding StandingOn(const DailyDays& days, model::DailyDate today) {
    DailyStanding out;
    if (!days.last) return out;
    const int64_t behind = DayNumber(today) - DayNumber(*days.last);
    if (behind == 0) out.todayBest = days.lastBest;
    // A last day after today (the clock set back) keeps its streak rather than losing it.
    if (behind <= 1) out.streak = days.streak;
    return out;
}

}  // namespace progress
