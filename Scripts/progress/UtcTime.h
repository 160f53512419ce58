#pragma once
// Moments as the replays write them: milliseconds since 1970 in UTC, as text
// "YYYY-MM-DDTHH:MM:SS.mmmZ", and in file names as "YYYYMMDD-HHMMSSmmm".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace progress {

// Years 2000 to 9999, the ones a date of the game can have.
inline constexpr int64_t kEarliestMs = 946684800000;   // 2000-01-01T00:00:00.000Z
inline constexpr int64_t kLatestMs = 253402300799999;  // 9999-12-31T23:59:59.999Z

int64_t NowUtcMs();
std::string IsoUtc(int64_t ms);     // clamped to the years above
std::string FileStamp(int64_t ms);  // clamped to the years above

struct UtcParse {
    std::optional<int64_t> ms;
    std::string reason;
};
// Exactly "YYYY-MM-DDTHH:MM:SS.mmmZ".
UtcParse ParseIsoUtc(std::string_view text);

}  // namespace progress
