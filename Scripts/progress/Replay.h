#pragma once
// The replay of one game as a small versioned JSON file (the README has the format). The reader is
// strict: another format version, a damaged or cut-off file, a number out of its range or a value of
// the wrong type is refused with its reason. Checking a replay plays its moves again on the rules from
// its seed; the score it reports is the one the rules reach, never the one written in the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/model/RecordedGame.h"
#include "Scripts/model/Scoring.h"
#include "Scripts/progress/PlayKind.h"

namespace progress {

inline constexpr int kReplayFormatVersion = 1;
inline constexpr const char* kReplayFormatName = "tessaroo-replay";

// What a replay may hold; a file beyond these is refused.
inline constexpr size_t kMaxReplayBytes = 8 << 20;
inline constexpr int64_t kMaxMoves = 200000;
inline constexpr int64_t kMaxPlayMs = 100LL * 24 * 3600 * 1000;  // a hundred days of play
inline constexpr int64_t kMaxTicks = 100000000;
inline constexpr int64_t kMaxHints = 1000000;
inline constexpr int64_t kMaxSequence = (int64_t{1} << 53) - 1;

struct Replay {
    model::GameLog log;
    std::string gameVersion;  // of the game that wrote it
    int64_t startedMs = 0;    // when the game started (ms since 1970, UTC)
    int64_t savedMs = 0;      // when this file was written
    // The number of the game among all counted by the statistics (1 for the first); 0 in a record
    // written for a game that is not finished.
    int64_t sequence = 0;
    // Why the game on screen and the rules disagreed, when they did: such a replay is kept but never
    // trusted (written as "untrusted" in its options).
    std::string untrusted;

    GameId Id() const { return {log.setup.seed, startedMs}; }
    PlayKind Kind() const { return KindOf(log.setup); }
};

std::string ReplayToText(const Replay& replay);

// What kind of refusal, for a player's message: the reason itself is for the log.
enum class ReplayRefusal {
    None,
    NoFile,        // missing, or not a file that can be read
    Damaged,       // not JSON, cut off, a value of the wrong type or out of range
    OtherVersion,  // another format version, or a game of another version whose moves the rules refuse
    Mismatch,      // read, but the moves do not play to what it says
};

struct ReplayRead {
    std::optional<Replay> replay;
    std::string refused;  // why not, when it was not read
    ReplayRefusal kind = ReplayRefusal::None;
};
ReplayRead ParseReplay(std::string_view text);

// A replay checked against the rules.
struct ReplayCheck {
    std::optional<Replay> replay;             // as read, when it parsed
    std::optional<model::RecordedGame> game;  // the game the rules played, when accepted
    std::string refused;                      // empty when accepted
    ReplayRefusal kind = ReplayRefusal::None;
};
ReplayCheck CheckReplay(Replay replay);
ReplayCheck CheckReplayText(std::string_view text);
// The headless path: a replay file, read and played again. A file that cannot be read is refused too.
ReplayCheck CheckReplayFile(const std::filesystem::path& file);

// The version of this build, as replays record it.
std::string_view GameVersion();

}  // namespace progress
