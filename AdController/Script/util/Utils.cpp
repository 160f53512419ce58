/*
 * Measures how long ago something happened against an interval, and cuts comma-separated text into
 * pieces. The date-text test turns both texts into whole seconds before subtracting, while the
 * timestamp test subtracts milliseconds and then drops the remainder. Both log the elapsed time
 * next to the configured interval, and nothing is kept between calls.
 */
#include "AdController/Script/util/Utils.h"

#include <iostream>
#include <sstream>
#include <stdexcept>

#include "AdController/Script/util/DateText.h"
#include "AdController/Script/util/TimeSpanUtil.h"
#include "engine/core/Log.h"

std::string Utils::getStringDateTimeNow() { return datetext::Format(datetext::LocalNow()); }

bool Utils::isValidTime(int64_t lastTime, int64_t currentTime, int32_t interval_second) {
    int64_t span = 0;
    if (__builtin_sub_overflow(currentTime, lastTime, &span))
        throw std::overflow_error("time span does not fit in 64 bits");
    // The part second is dropped: a span of 89,999 ms gives 89, so an interval of 90 has not
    // passed yet.
    const int32_t seconds = TimeSpanUtil::convertMiliesecondToSecond(span);
    std::ostringstream line;
    line << "Utils - isValidTime => Timer session: " << seconds << " second | Config time in session: "
         << interval_second << " second!";
    tess::Log::Info(line.str());
    if (lastTime == 0) return true;
    return seconds >= interval_second;
}

bool Utils::isValidTimeNowAt(const std::string& lastTime, int interval_second, const std::string& nowText) {
    const int64_t last = datetext::ToSeconds(datetext::ParseExact(lastTime));
    const int64_t now = datetext::ToSeconds(datetext::ParseExact(nowText));
    const double elapsed = static_cast<double>(now - last);
    std::ostringstream line;
    line << "Utils - isValidTimeNow => Timer session: " << elapsed << " second | Config time in session: "
         << interval_second << " second!";
    tess::Log::Info(line.str());
    // Equality counts as passed. A lastTime later than now gives a negative number, which fails
    // for an interval of 0 or more.
    return elapsed >= interval_second;
}

bool Utils::isValidTimeNow(const std::string& lastTime, int interval_second) {
    return isValidTimeNowAt(lastTime, interval_second, getStringDateTimeNow());
}

std::vector<std::string> Utils::convertStringToArray(const std::string& content) {
    tess::Log::Info("Utils - String Value: " + content);
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = content.find(',', start);
        const std::string piece = content.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::cout << piece << std::endl;
        out.push_back(piece);
        // Tested after the piece is stored, so the text behind the last comma counts too: "a,,b,"
        // gives "a", "", "b" and "", and an empty text gives one empty piece.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
