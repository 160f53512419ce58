#pragma once
// Date-text and list utilities with two more time-window tests. Date text is "dd/MM/yyyy HH:mm:ss".
#include <cstdint>
#include <string>
#include <vector>

class Utils {
public:
    static std::string getStringDateTimeNow();
    // Whether interval_second seconds have passed between two millisecond timestamps; lastTime 0 means
    // nothing was recorded yet (true). Throws std::overflow_error when the span does not fit.
    static bool isValidTime(int64_t lastTime, int64_t currentTime, int32_t interval_second);
    // Whether interval_second seconds have passed from the date text lastTime to now (whole seconds).
    // A lastTime that is not date text throws std::invalid_argument.
    static bool isValidTimeNow(const std::string& lastTime, int interval_second);
    static bool isValidTimeNowAt(const std::string& lastTime, int interval_second, const std::string& nowText);
    // Split at every comma: empty pieces kept, nothing trimmed.
    static std::vector<std::string> convertStringToArray(const std::string& content);
};
