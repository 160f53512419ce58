#pragma once
// Unit conversions of durations and a time-window test. A conversion first turns the amount into a
// whole number of milliseconds (halves away from zero) and returns that duration in the target unit;
// an amount that is not a number throws std::invalid_argument, one beyond +-922337203685477 ms throws
// std::overflow_error.
#include <cstdint>
#include <string>

#include "AdController/Script/util/DateText.h"

class TimeSpanUtil {
public:
    static double ConvertMillisecondsToDays(double v);
    static double ConvertSecondsToDays(double v);
    static double ConvertMinutesToDays(double v);
    static double ConvertHoursToDays(double v);
    static double ConvertMillisecondsToHours(double v);
    static double ConvertSecondsToHours(double v);
    static double ConvertMinutesToHours(double v);
    static double ConvertDaysToHours(double v);
    static double ConvertMillisecondsToMinutes(double v);
    static double ConvertSecondsToMinutes(double v);
    static double ConvertHoursToMinutes(double v);
    static double ConvertDaysToMinutes(double v);
    static double ConvertMillisecondsToSeconds(double v);
    static double ConvertMinutesToSeconds(double v);
    static double ConvertHoursToSeconds(double v);
    static double ConvertDaysToSeconds(double v);
    static double ConvertSecondsToMilliseconds(double v);
    static double ConvertMinutesToMilliseconds(double v);
    static double ConvertHoursToMilliseconds(double v);
    static double ConvertDaysToMilliseconds(double v);

    // Truncated toward zero; std::overflow_error when the seconds do not fit in 32 bits.
    static int32_t convertMiliesecondToSecond(int64_t mili);

    // Whether interval_second seconds have passed from lastTime to a reference instant one minute
    // ahead of now, at second 15 (at minute 59 that is the next hour). lastTime is "dd/MM/yyyy HH:mm:ss",
    // "HH:mm:ss" or "HH:mm" (today); any other text throws std::invalid_argument.
    static bool isValidTimeNow(const std::string& lastTime, int interval_second);
    static bool isValidTimeNowAt(const std::string& lastTime, int interval_second, const datetext::Fields& now);
    // The seconds from lastTime to the reference instant of isValidTimeNowAt.
    static double SecondsToReference(const std::string& lastTime, const datetext::Fields& now);

    // A self-check of isValidTimeNow against the current minute (prints 75 unless the minute turns).
    static void main();
};
