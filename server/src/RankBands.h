#pragma once

#include <array>
#include <cstdint>

namespace tess::scores {

// A board's ranks without counting rows: the devices are counted per band of scores at several widths
// (16^level scores a band), so "how many score higher" is a sum over at most 15 bands per level. Within
// one score, devices keep an ordinal in the order they reached it (one more than the highest held),
// counted the same way, so ties cost the same whatever their number. A score's ordinals are counted at
// level l only while its highest ordinal is at least 16^l: below that, no rank ever reads the level,
// and most scores, held by a few devices, cost no tie counts at all.
inline constexpr int kBandBits = 4;
inline constexpr std::int64_t kBandFanout = std::int64_t{1} << kBandBits;
inline constexpr int kScoreLevels = 8;  // scores below 16^8 = 2^32
inline constexpr int kTieLevels = 8;    // tie ordinals below 2^32; level 0 is read from the scores themselves
inline constexpr std::int64_t kMaxTieOrdinal = (std::int64_t{1} << (kBandBits * kTieLevels)) - 1;

struct BandRange {
    int level = 0;
    std::int64_t first = 0;
    std::int64_t last = -1;  // inclusive; empty when below first
    bool empty() const { return last < first; }
};

inline std::int64_t BandOf(std::int64_t value, int level) { return value >> (kBandBits * level); }

// The tie levels counted for a score whose highest ordinal is `highest`: 1 to the value returned.
int CountedTieLevels(std::int64_t highest);

// Per level, the bands whose scores are all above `score`; together they hold exactly the devices with
// a higher score.
std::array<BandRange, kScoreLevels> BandsAbove(std::int64_t score);

// Per level, the bands of tie ordinals all below `ordinal` (ordinals start at 1); together they hold
// exactly the devices that reached the same score earlier. Level 0 is a range of ordinals.
std::array<BandRange, kTieLevels> TieBandsBefore(std::int64_t ordinal);

}  // namespace tess::scores
