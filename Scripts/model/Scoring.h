#pragma once
// Points: one per tile placed, and a bonus for the lines a placement completes at once (a row and a
// column together count as two).
#include <array>
#include <cstddef>

namespace model {

inline constexpr std::array<int, 5> kLineBonus = {72, 216, 432, 864, 1440};  // 1 to 5 or more lines

// 0 for no line; five or more all score the last entry.
constexpr int LineBonus(int lines) {
    if (lines <= 0) return 0;
    return kLineBonus[static_cast<size_t>((lines < 5 ? lines : 5) - 1)];
}

// Every score stays inside [0, kMaxScore], whatever adds to it (placements, lines, help boards, saved
// games, the leaderboard's best): the score server takes no more, and an int has room to spare above
// it, so no sum can overflow.
inline constexpr int kMaxScore = 1'000'000'000;

// score + points, held inside [0, kMaxScore].
constexpr int AddToScore(int score, int points) {
    const long long sum = static_cast<long long>(score) + points;
    return sum < 0 ? 0 : sum > kMaxScore ? kMaxScore : static_cast<int>(sum);
}

}  // namespace model
