#pragma once
// Conversions of numbers that came from outside (files, replies, scripts) into integers. Casting a float
// that does not fit the integer type is undefined behaviour, so every such conversion goes through here.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace tess {

template <class T>
concept CheckedInteger = std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= sizeof(std::int64_t) &&
                         (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));

// The value truncated toward zero when it lies in [lo, hi]; nullopt for NaN, infinities and the rest.
template <CheckedInteger T>
std::optional<T> CheckedFloatToInt(double value, T lo = std::numeric_limits<T>::min(),
                                   T hi = std::numeric_limits<T>::max()) {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    // Powers of two are exact in a double: int64_t holds exactly [-2^63, 2^63).
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!(t >= -kTwo63 && t < kTwo63)) return std::nullopt;
    const auto i = static_cast<std::int64_t>(t);
    if (i < static_cast<std::int64_t>(lo) || i > static_cast<std::int64_t>(hi)) return std::nullopt;
    return static_cast<T>(i);
}

// The value truncated toward zero and held inside [lo, hi]; NaN gives lo.
template <CheckedInteger T>
T ClampedFloatToInt(double value, T lo, T hi) {
    if (std::isnan(value)) return lo;
    if (value <= static_cast<double>(lo)) return lo;
    if (value >= static_cast<double>(hi)) return hi;
    return static_cast<T>(value);
}

}  // namespace tess
