#include "RankBands.h"

namespace tess::scores {

std::array<BandRange, kScoreLevels> BandsAbove(std::int64_t score) {
    std::array<BandRange, kScoreLevels> ranges{};
    for (int level = 0; level < kScoreLevels; ++level) {
        const std::int64_t band = BandOf(score, level);
        // The higher siblings under the same band of the level above.
        ranges[static_cast<std::size_t>(level)] = BandRange{level, band + 1, band | (kBandFanout - 1)};
    }
    return ranges;
}

int CountedTieLevels(std::int64_t highest) {
    int levels = 0;
    while (levels + 1 < kTieLevels && BandOf(highest, levels + 1) > 0) ++levels;
    return levels;
}

std::array<BandRange, kTieLevels> TieBandsBefore(std::int64_t ordinal) {
    std::array<BandRange, kTieLevels> ranges{};
    for (int level = 0; level < kTieLevels; ++level) {
        const std::int64_t band = BandOf(ordinal, level);
        // The lower siblings under the same band of the level above.
        ranges[static_cast<std::size_t>(level)] = BandRange{level, band & ~(kBandFanout - 1), band - 1};
    }
    return ranges;
}

}  // namespace tess::scores
