/*
 * Converts between milliseconds since 1970 and UTC text. IsoUtc and FileStamp both split the
 * moment through CivilOf, so they clamp alike and differ only in punctuation. ParseIsoUtc goes the
 * other way and accepts only the form IsoUtc writes, giving a reason when it refuses.
 */
#include "Scripts/progress/UtcTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "Scripts/model/Daily.h"

namespace progress {
namespace {

using std::chrono::milliseconds;

struct Civil {
    model::DailyDate date;
    int hour = 0, minute = 0, second = 0, milli = 0;
};

// Takes the start of the day first and splits the rest into hours to milliseconds. 1714571102123
// gives 2024-05-01 and 13:45:02.123; -5 is clamped and gives 2000-01-01 at midnight.
Civil CivilOf(int64_t ms) {
    const std::chrono::sys_time<milliseconds> when{milliseconds{std::clamp(ms, kEarliestMs, kLatestMs)}};
    const auto day = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::hh_mm_ss<milliseconds> time{when - day};
    Civil out;
    out.date = model::UtcDateOf(day);
    out.hour = static_cast<int>(time.hours().count());
    out.minute = static_cast<int>(time.minutes().count());
    out.second = static_cast<int>(time.seconds().count());
    out.milli = static_cast<int>(time.subseconds().count());
    return out;
}

// Needs 0 to 99: 7 gives "07", while 100 would give a character past '9'.
std::string Two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }
std::string Three(int v) { return std::string(1, static_cast<char>('0' + v / 100)) + Two(v % 100); }

// Digits only: no sign, nothing after them.
std::optional<int> Number(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // from_chars accepts a minus sign, so "-0" would pass as 0 without the test; `stop != end`
    // refuses "1x".
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
    return v;
}

}  // namespace

int64_t NowUtcMs() {
    return std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string IsoUtc(int64_t ms) {
    const Civil c = CivilOf(ms);
    return model::ToString(c.date) + "T" + Two(c.hour) + ":" + Two(c.minute) + ":" + Two(c.second) + "." +
           Three(c.milli) + "Z";
}

std::string FileStamp(int64_t ms) {
    const Civil c = CivilOf(ms);
    std::string date = model::ToString(c.date);
    // "2024-05-01" becomes "20240501", so the stamp is eight digits, a hyphen and nine digits, as
    // IsReplayName expects.
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    return date + "-" + Two(c.hour) + Two(c.minute) + Two(c.second) + Three(c.milli);
}

UtcParse ParseIsoUtc(std::string_view text) {
    UtcParse out;
    const char* form = "a moment is written YYYY-MM-DDTHH:MM:SS.mmmZ";
    // The length is tested first, which keeps every index and substr below inside the text.
    if (text.size() != 24 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.' ||
        text[23] != 'Z') {
        out.reason = form;
        return out;
    }
    const model::DateParse date = model::ParseDailyDate(text.substr(0, 10));
    if (!date.date) {
        out.reason = date.reason;
        return out;
    }
    const std::optional<int> hour = Number(text.substr(11, 2));
    const std::optional<int> minute = Number(text.substr(14, 2));
    const std::optional<int> second = Number(text.substr(17, 2));
    const std::optional<int> milli = Number(text.substr(20, 3));
    if (!hour || !minute || !second || !milli || *hour > 23 || *minute > 59 || *second > 59) {
        out.reason = std::string(text) + " is not a time of day";
        return out;
    }
    const std::chrono::sys_days day{std::chrono::year{date.date->year} /
                                    std::chrono::month{static_cast<unsigned>(date.date->month)} /
                                    std::chrono::day{static_cast<unsigned>(date.date->day)}};
    // For 13:45:02.123 the minutes are 825, the seconds 49502 and the milliseconds 49502123, added
    // to the day's 1714521600000.
    out.ms = std::chrono::duration_cast<milliseconds>(day.time_since_epoch()).count() +
             ((int64_t{*hour} * 60 + *minute) * 60 + *second) * 1000 + *milli;
    return out;
}

}  // namespace progress
