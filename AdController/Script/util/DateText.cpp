/*
 * Converts between calendar fields, a running count of seconds and a fixed date text. ToSeconds
 * and FromSeconds go through a day number, so differences across months and years are plain
 * subtraction. ParseExact validates strictly, while ToSeconds accepts an overflowing minute or
 * second.
 */
#include "AdController/Script/util/DateText.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace datetext {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end. 2000-03-01 is then day 0
    // of era 5: 5 * 146097 - 719468 = 11017 days.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: 11017 becomes 730485, exactly 5 eras with no remainder, and so
// 2000-03-01.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must be 1 to 12, as it indexes the table; ParseExact tests it first.
    return m == 2 && leap ? 29 : days[m - 1];
}

int Digits(const std::string& t, size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

}  // namespace

int64_t ToSeconds(const Fields& f) {
    return DaysFromCivil(f.year, f.month, f.day) * 86400 + int64_t{f.hour} * 3600 + int64_t{f.minute} * 60 + f.second;
}

Fields FromSeconds(int64_t s) {
    int64_t days = s / 86400, rest = s % 86400;
    // Division truncates toward zero, so times before 1970 need a step back: -1 becomes day -1
    // with 86399 seconds left, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    Fields f;
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

Fields ParseExact(const std::string& t) {
    const auto bad = [&t] { return std::invalid_argument("not a date in the form dd/MM/yyyy HH:mm:ss: \"" + t + "\""); };
    static const char pattern[] = "dd/MM/yyyy HH:mm:ss";
    if (t.size() != sizeof pattern - 1) throw bad();
    for (size_t i = 0; i < t.size(); ++i) {
        // Letters in the pattern stand for digits and all else must match exactly, so the fixed
        // offsets below are sure to hold digits.
        const bool digit = std::isalpha(static_cast<unsigned char>(pattern[i]));
        if (digit ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != pattern[i]) throw bad();
    }
    Fields f{Digits(t, 6, 4), Digits(t, 3, 2), Digits(t, 0, 2), Digits(t, 11, 2), Digits(t, 14, 2), Digits(t, 17, 2)};
    // 29/02/2024 passes, 29/02/2023 throws.
    if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
        f.hour > 23 || f.minute > 59 || f.second > 59)
        throw bad();
    return f;
}

std::string Format(const Fields& f) {
    char out[32];
    std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour, f.minute, f.second);
    return out;
}

Fields LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace datetext
