#pragma once
// Every score the game adds up stays inside [0, kMaxScore], whatever it comes from (placements, lines,
// help boards, saved games, the leaderboard's best): the score server takes no more, and an int has room
// to spare above it, so no sum can overflow.
inline constexpr int kMaxScore = 1'000'000'000;

// score + points, held inside [0, kMaxScore].
constexpr int AddToScore(int score, int points) {
    const long long sum = static_cast<long long>(score) + points;
    return sum < 0 ? 0 : sum > kMaxScore ? kMaxScore : static_cast<int>(sum);
}
