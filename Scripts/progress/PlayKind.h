#pragma once
// What the statistics and the replays keep apart: the four modes and the daily challenge (all days
// together). Names as they are written in files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/model/RecordedGame.h"

namespace progress {

enum class PlayKind { Classic, Big, Timed, Bomb, Daily };

inline constexpr std::array<PlayKind, 5> kPlayKinds = {PlayKind::Classic, PlayKind::Big, PlayKind::Timed,
                                                       PlayKind::Bomb, PlayKind::Daily};

// "classic", "big", "timed", "bomb", "daily".
std::string_view KindName(PlayKind kind);
std::optional<PlayKind> KindFromName(std::string_view name);
PlayKind KindOf(const model::GameSetup& setup);
constexpr size_t KindIndex(PlayKind kind) { return static_cast<size_t>(kind); }

// A finished game is known by its seed and the moment it started (a daily game's seed is its day's,
// so the start tells two games of a day apart): "<seed as 16 hex digits>-<start, ms since 1970 UTC>".
struct GameId {
    uint64_t seed = 0;
    int64_t startedMs = 0;
    std::string Text() const;
    bool operator==(const GameId&) const = default;
};

std::string SeedText(uint64_t seed);                          // 16 lowercase hex digits
std::optional<uint64_t> SeedFromText(std::string_view text);  // exactly 16 hex digits

}  // namespace progress
