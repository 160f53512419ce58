#pragma once
// The player's statistics: one versioned record for the four modes and the daily challenge, kept as
// JSON text under one key of the file-backed preferences and updated once per finished game.
//
// A finished game is counted once: the record remembers the ids of the last games it counted and how
// many it counted in all, and every finished game's replay carries its number in that count, so a game
// met again (a resumed copy of a game already counted, a replay found after a kill) is not counted
// twice (see EndOfGame.h for the order of the writes).
//
// Numbers are whole and bounded: counters stop at 2^53 - 1 instead of wrapping, and a record with a
// number out of range, of the wrong type or of another version is not read at all (one log line).
// Version 2 added the daily challenge's days (DailyStreak.h); a version 1 record reads with none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/model/RecordedGame.h"
#include "Scripts/progress/DailyStreak.h"
#include "Scripts/progress/PlayKind.h"

namespace tess {
class PrefStore;
}

namespace progress {

struct Replay;

// The preference key, in the store's style for records kept as JSON text ("MapData", ...).
inline constexpr const char* kStatsKey = "StatsData";
inline constexpr int kStatsVersion = 2;
inline constexpr int kOldestStatsVersion = 1;
inline constexpr size_t kLastScores = 50;
inline constexpr size_t kRememberedGames = 32;
inline constexpr int64_t kCounterMax = (int64_t{1} << 53) - 1;

// The histogram's buckets by their lowest score: 0-499, 500-999, 1000-1999, ..., 50000-99999,
// 100000 and more.
inline constexpr std::array<int64_t, 13> kHistogramFloors = {0,     500,   1000,  2000,  3000,  5000,  7500,
                                                             10000, 15000, 20000, 30000, 50000, 100000};
size_t HistogramBucket(int64_t score);

struct ModeStats {
    int64_t played = 0;
    int64_t best = 0;
    int64_t totalScore = 0;
    int64_t lines = 0;                // rows and columns cleared
    int64_t longestRun = 0;           // the most placements in a row that cleared, in one game
    int64_t timeMs = 0;               // play time
    int64_t hintGames = 0;            // games in which a hint was shown
    int64_t fairGames = 0;            // games dealt fair
    std::vector<int64_t> lastScores;  // the last 50, oldest first
    std::array<int64_t, kHistogramFloors.size()> histogram{};

    int64_t Average() const { return played > 0 ? totalScore / played : 0; }
    bool operator==(const ModeStats&) const = default;
};

struct StatsRecord {
    int64_t games = 0;                // finished games counted, all kinds
    std::vector<std::string> recent;  // ids of the last games counted, oldest first
    std::array<ModeStats, kPlayKinds.size()> modes{};
    DailyDays days;  // the daily challenge played on its own dates

    const ModeStats& Of(PlayKind kind) const { return modes[KindIndex(kind)]; }
    ModeStats& Of(PlayKind kind) { return modes[KindIndex(kind)]; }
    bool Counted(const GameId& id) const;
    bool operator==(const StatsRecord&) const = default;
};

// What the statistics take from one finished game.
struct FinishedGame {
    GameId id;
    PlayKind kind = PlayKind::Classic;
    int64_t score = 0;
    int64_t lines = 0;
    int64_t longestRun = 0;
    int64_t timeMs = 0;
    bool hinted = false;
    bool fair = false;
    std::optional<model::DailyDate> onDay;  // a daily game started on its own date
};
FinishedGame SummaryOf(const Replay& replay, const model::GameTally& tally);

// Counts the game; false, and nothing changed, when its id is among those already counted.
bool ApplyGame(StatsRecord& record, const FinishedGame& game);

std::string StatsToText(const StatsRecord& record);
// nullopt, with the reason, for anything that is not a record of this version with every number in range.
std::optional<StatsRecord> ParseStats(std::string_view text, std::string* reason = nullptr);

// The record in the store; absent or unreadable reads as empty (unreadable with one log line).
StatsRecord ReadStats(const tess::PrefStore& prefs);
// Into the store; the caller flushes, with the rest of the game's end.
void WriteStats(tess::PrefStore& prefs, const StatsRecord& record);

}  // namespace progress
