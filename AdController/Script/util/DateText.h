#pragma once
// Naive local date-times as whole seconds on one continuous count (no time zone, no daylight saving),
// the date text "dd/MM/yyyy HH:mm:ss" and the clock readings the utilities need.
#include <cstdint>
#include <string>

namespace datetext {

struct Fields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Seconds since 1970-01-01 00:00:00 of the (normalised) fields: a minute of 60 rolls into the next hour.
int64_t ToSeconds(const Fields& f);
Fields FromSeconds(int64_t seconds);
// "dd/MM/yyyy HH:mm:ss" exactly, or throws std::invalid_argument naming the text.
Fields ParseExact(const std::string& text);
std::string Format(const Fields& f);
// The device's local clock now.
Fields LocalNow();

}  // namespace datetext
