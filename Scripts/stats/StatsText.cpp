/*
 * Turns the numbers of a mode's record into the strings the statistics screen shows. CellsOf
 * builds the ordered list of cells from Grouped and PlayTime, while Compact chooses between
 * Grouped and Short for the charts. The functions keep no state and depend only on their
 * arguments.
 */
#include "Scripts/stats/StatsText.h"

#include <cstdio>

namespace stats {

std::string Grouped(int64_t n) {
    const bool negative = n < 0;
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit in
    // the signed type.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return negative ? "-" + out : out;
}

std::string PlayTime(int64_t ms) {
    // Negative time counts as zero and fractions are dropped, so 999 ms reads "0 min".
    const int64_t seconds = ms > 0 ? ms / 1000 : 0;
    if (seconds == 0) return "0 min";
    if (seconds < 60) return std::to_string(seconds) + " s";
    const int64_t minutes = seconds / 60;
    if (minutes < 60) return std::to_string(minutes) + " min";
    const int64_t hours = minutes / 60;
    if (hours >= 100) return Grouped(hours) + " h";
    char text[32];
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(hours),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::string Short(int64_t n) {
    if (n < 1000) return Grouped(n);
    auto scaled = [n](double unit, const char* suffix) {
        // The tenth is rounded before it is tested: 1,040 gives "1k", not "1.0k", and 99,960 gives
        // "100k".
        const double v = static_cast<double>(n) / unit;
        char text[32];
        // One decimal while it says something (12.5k), none from 100 up (250k).
        if (v < 100 && static_cast<int64_t>(v * 10 + 0.5) % 10 != 0)
            std::snprintf(text, sizeof text, "%.1f%s", v, suffix);
        else
            std::snprintf(text, sizeof text, "%.0f%s", v, suffix);
        return std::string(text);
    };
    // 999,999 is "1M", not "1000k".
    if (n < 999500) return scaled(1e3, "k");
    if (n < 999500000) return scaled(1e6, "M");
    return scaled(1e9, "G");
}

std::string Compact(int64_t n) { return n < 10000 ? Grouped(n) : Short(n); }

std::vector<StatCell> CellsOf(progress::PlayKind kind, const progress::ModeStats& m, const progress::DailyDays& days,
                              model::DailyDate today) {
    // The screen pairs these with its cells by position and puts the watch buttons on the first
    // two, so Games and Best must stay in front.
    std::vector<StatCell> out = {
        {"played", "Games", Grouped(m.played)},
        {"best", "Best", Grouped(m.best)},
        {"average", "Average", Grouped(m.Average())},
        {"lines", "Lines cleared", Grouped(m.lines)},
        {"longestRun", "Clears in a row", Grouped(m.longestRun)},
        {"time", "Time played", PlayTime(m.timeMs)},
    };
    if (kind == progress::PlayKind::Daily) {
        out.push_back({"streak", "Day streak", Grouped(progress::StandingOn(days, today).streak)});
        out.push_back({"longestStreak", "Longest streak", Grouped(days.longestStreak)});
    } else {
        out.push_back({"hintGames", "Games with hints", Grouped(m.hintGames)});
        out.push_back({"fairGames", "Fair deals", Grouped(m.fairGames)});
    }
    return out;
}

std::string KindCaption(progress::PlayKind kind) {
    switch (kind) {
        case progress::PlayKind::Classic: return "8x8";
        case progress::PlayKind::Big: return "10x10";
        case progress::PlayKind::Timed: return "Timed";
        case progress::PlayKind::Bomb: return "Bomb";
        case progress::PlayKind::Daily: return "Daily";
    }
    return "8x8";
}

}  // namespace stats
