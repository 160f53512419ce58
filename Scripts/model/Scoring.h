#pragma once
// Points: one per tile placed, and a bonus for the lines a placement completes at once (a row and a
// column together count as two).
#include <array>

namespace model {

inline constexpr std::array<int, 5> kLineBonus = {72, 216, 432, 864, 1440};  // 1 to 5 or more lines

// 0 for no line; five or more all score the last entry.
constexpr int LineBonus(int lines) {
    if (lines <= 0) return 0;
    return kLineBonus[static_cast<size_t>((lines < 5 ? lines : 5) - 1)];
}

}  // namespace model
