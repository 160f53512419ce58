/*
 * Converts durations between units and decides whether enough time has passed since a stored
 * moment. The conversions share Convert, which goes through whole milliseconds. The interval check
 * reads the stored text with ParseUsual, measures from it to a reference point slightly ahead of
 * the current time, and compares the result with the wanted interval. Bad text raises
 * std::invalid_argument, which passes through to the caller.
 */
#include "AdController/Script/util/TimeSpanUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kMs = 1, kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
constexpr double kMaxMs = 922337203685477.0;

double Convert(double amount, double from, double to) {
    if (std::isnan(amount)) throw std::invalid_argument("duration amount is not a number");
    // Precision ends at one millisecond: 1.6 ms becomes 2 ms, or 0.002 seconds, while 90 minutes
    // become 5400000 ms and exactly 1.5 hours.
    const double ms = std::round(amount * from);  // halves away from zero
    // Written as a negated comparison, so that an infinite value fails it as well as one that is
    // too large in either direction.
    if (!(std::fabs(ms) <= kMaxMs)) throw std::overflow_error("duration is too long for a millisecond count");
    return ms / to;
}

datetext::Fields ParseUsual(const std::string& text, const datetext::Fields& today) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // The length selects the form: 19 characters are a full date and time, 8 are HH:mm:ss and 5
    // are HH:mm. Other lengths throw.
    if (text.size() == 19) return datetext::ParseExact(text);
    // The trailing %c must stay unread: if it matches, sscanf returns one more than expected and
    // the text is rejected.
    const bool hms = text.size() == 8 && std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) == 3;
    const bool hm = !hms && text.size() == 5 && std::sscanf(text.c_str(), "%2d:%2d%c", &h, &m, &tail) == 2;
    // %2d would also accept a sign or leading space, so the first character of the hour and of the
    // minute must be a digit.
    const bool digitsOk = (hms || hm) && std::isdigit(static_cast<unsigned char>(text[0])) &&
                          std::isdigit(static_cast<unsigned char>(text[3]));
    if (!digitsOk || h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0)
        throw std::invalid_argument("not a time of day: \"" + text + "\"");
    // A bare time of day is taken to be on the date of today.
    datetext::Fields f = today;
    f.hour = h;
    f.minute = m;
    f.second = hm ? 0 : s;
    return f;
}

// The reference is second 15 of the next minute, whatever the current second: 14:59:40 gives
// 15:00:15. For seconds 0 to 59 it lies 75 down to 16 seconds ahead of now.
int64_t Reference(const datetext::Fields& now) {
    datetext::Fields r = now;
    r.minute += 1;  // 60 carries into the next hour through the continuous count
    r.second = 15;
    return datetext::ToSeconds(r);
}

}  // namespace

double TimeSpanUtil::ConvertMillisecondsToDays(double v) { return Convert(v, kMs, kDay); }
double TimeSpanUtil::ConvertSecondsToDays(double v) { return Convert(v, kSecond, kDay); }
double TimeSpanUtil::ConvertMinutesToDays(double v) { return Convert(v, kMinute, kDay); }
double TimeSpanUtil::ConvertHoursToDays(double v) { return Convert(v, kHour, kDay); }
double TimeSpanUtil::ConvertMillisecondsToHours(double v) { return Convert(v, kMs, kHour); }
double TimeSpanUtil::ConvertSecondsToHours(double v) { return Convert(v, kSecond, kHour); }
double TimeSpanUtil::ConvertMinutesToHours(double v) { return Convert(v, kMinute, kHour); }
double TimeSpanUtil::ConvertDaysToHours(double v) { return Convert(v, kDay, kHour); }
double TimeSpanUtil::ConvertMillisecondsToMinutes(double v) { return Convert(v, kMs, kMinute); }
double TimeSpanUtil::ConvertSecondsToMinutes(double v) { return Convert(v, kSecond, kMinute); }
double TimeSpanUtil::ConvertHoursToMinutes(double v) { return Convert(v, kHour, kMinute); }
double TimeSpanUtil::ConvertDaysToMinutes(double v) { return Convert(v, kDay, kMinute); }
double TimeSpanUtil::ConvertMillisecondsToSeconds(double v) { return Convert(v, kMs, kSecond); }
double TimeSpanUtil::ConvertMinutesToSeconds(double v) { return Convert(v, kMinute, kSecond); }
double TimeSpanUtil::ConvertHoursToSeconds(double v) { return Convert(v, kHour, kSecond); }
double TimeSpanUtil::ConvertDaysToSeconds(double v) { return Convert(v, kDay, kSecond); }
double TimeSpanUtil::ConvertSecondsToMilliseconds(double v) { return Convert(v, kSecond, kMs); }
double TimeSpanUtil::ConvertMinutesToMilliseconds(double v) { return Convert(v, kMinute, kMs); }
double TimeSpanUtil::ConvertHoursToMilliseconds(double v) { return Convert(v, kHour, kMs); }
double TimeSpanUtil::ConvertDaysToMilliseconds(double v) { return Convert(v, kDay, kMs); }

int32_t TimeSpanUtil::convertMiliesecondToSecond(int64_t mili) {
    // Truncates toward zero, so 1999 gives 1 and -1999 gives -1. The range is tested before the
    // cast, which would otherwise change a large value.
    const int64_t s = mili / 1000;
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("seconds do not fit in 32 bits: " + std::to_string(s));
    return static_cast<int32_t>(s);
}

double TimeSpanUtil::SecondsToReference(const std::string& lastTime, const datetext::Fields& now) {
    const datetext::Fields last = ParseUsual(lastTime, now);
    // At 14:59:40 a last time of "14:59" gives 75 and "14:59:30" gives 45. A last time after the
    // reference gives a negative number.
    return static_cast<double>(Reference(now) - datetext::ToSeconds(last));
}

bool TimeSpanUtil::isValidTimeNowAt(const std::string& lastTime, int interval_second, const datetext::Fields& now) {
    const double elapsed = SecondsToReference(lastTime, now);
    std::cout << "Utils - isValidTimeNow => Timer session: " << elapsed << " second | Config time in session: "
              << interval_second << " second!" << std::endl;
    // The limit is inclusive: 75 elapsed seconds satisfy an interval of 75.
    const bool valid = elapsed >= interval_second;
    if (valid) std::cout << "Utils - isValidTimeNow => Show" << std::endl;
    return valid;
}

bool TimeSpanUtil::isValidTimeNow(const std::string& lastTime, int interval_second) {
    return isValidTimeNowAt(lastTime, interval_second, datetext::LocalNow());
}

void TimeSpanUtil::main() {
    const datetext::Fields now = datetext::LocalNow();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    // The text has no seconds and comes from the same clock reading, so this prints 75. The check
    // below reads the clock again and sees 135 if the next minute of the same day has begun.
    std::cout << SecondsToReference(text, now) << std::endl;
    isValidTimeNow(text, 75);
}
