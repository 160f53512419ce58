#pragma once
// What the statistics screen writes for a mode: its numbers as a player reads them, in the order the
// screen lays them out. Plain code over the record, so the screen, the runner's dump and the tests
// read the same texts.
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/model/Daily.h"
#include "Scripts/progress/Stats.h"

namespace stats {

// 1234567 -> "1,234,567".
std::string Grouped(int64_t n);
// Play time: "0 min", "45 s", "12 min", "3 h 05 min", "250 h".
std::string PlayTime(int64_t ms);
// Short: "500", "1k", "7.5k", "12.5k", "250k", "1.2M".
std::string Short(int64_t n);
// An axis label, short enough for a narrow column: four figures in full ("7,500"), more as Short.
std::string Compact(int64_t n);

struct StatCell {
    std::string key;    // the dump's name for it: "played", "best", ...
    std::string label;  // "Games", "Best", ...
    std::string value;  // as shown
};

// The eight numbers of a mode; the daily challenge shows its streaks where the others show hints and
// fair deals (a daily game is never dealt fair).
std::vector<StatCell> CellsOf(progress::PlayKind kind, const progress::ModeStats& mode, const progress::DailyDays& days,
                              model::DailyDate today);

// The tab's caption for a mode, as the menu's buttons name them.
std::string KindCaption(progress::PlayKind kind);

}  // namespace stats
