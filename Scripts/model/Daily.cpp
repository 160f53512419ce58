/*
 * Turns text into a checked date, and a date into the text that the mode name and both seeds are
 * built from. Parsing stops at the first failed test and leaves a reason in place of a date. The
 * seeds hash the written date, so they depend on its exact form.
 */
#include "Daily.h"

#include "Hash.h"

namespace model {
namespace {

// Empty text gives 0. There is no overflow check, as the callers pass four characters at most.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Text already wide enough is kept whole: 5 at width 2 gives "05", 123 stays "123".
std::string Padded(int value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

DateParse ParseDailyDate(std::string_view text) {
    DateParse out;
    // The length is tested first, so positions 4 and 7 exist when they are read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        out.reason = "a date is written YYYY-MM-DD";
        return out;
    }
    const std::optional<int> year = Digits(text.substr(0, 4));
    const std::optional<int> month = Digits(text.substr(5, 2));
    const std::optional<int> day = Digits(text.substr(8, 2));
    if (!year || !month || !day) {
        out.reason = "a date is written YYYY-MM-DD, in digits";
        return out;
    }
    if (*year < kFirstDailyYear) {
        out.reason = "the year " + std::to_string(*year) + " is before " + std::to_string(kFirstDailyYear);
        return out;
    }
    // Chrono stores impossible values without complaint, and two digits reach 99 at most, so month
    // 13 or day 00 arrives at ok() unchanged.
    const std::chrono::year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    if (!ymd.month().ok()) {
        out.reason = "there is no month " + std::to_string(*month);
        return out;
    }
    // 2023-02-29 gets past the month test and is refused here, while 2024-02-29 passes.
    if (!ymd.ok()) {
        out.reason = std::string(text) + " is not a day of the calendar";
        return out;
    }
    out.date = DailyDate{*year, *month, *day};
    return out;
}

std::string ToString(DailyDate date) {
    return Padded(date.year, 4) + "-" + Padded(date.month, 2) + "-" + Padded(date.day, 2);
}

DailyDate UtcDateOf(std::chrono::system_clock::time_point when) {
    // floor goes to the earlier midnight even before 1970, where rounding toward zero would give
    // the next day.
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(when)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string DailyModeName(DailyDate date) { return "Daily-" + ToString(date); }

uint64_t DailyTraySeed(DailyDate date, int trayNumber, int band) {
    return HashText("daily/" + ToString(date) + "/tray/" + std::to_string(trayNumber) + "/band/" +
                    std::to_string(band));
}

uint64_t DailyItemSeed(DailyDate date) { return HashText("daily/" + ToString(date) + "/items"); }

}  // namespace model
