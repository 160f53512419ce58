#pragma once
// Small helpers for the rules' tests: boards drawn as text, a random source that plays back given
// values and records every range asked for, and a small seeded one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"

namespace modeltest {

// Rows top first, as the board is seen: '#' a jewel, '.' empty.
inline model::Board BoardFrom(const std::vector<std::string>& rows) {
    const int n = static_cast<int>(rows.size());
    model::Board board(n);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < n && c < static_cast<int>(rows[static_cast<size_t>(k)].size()); ++c)
            if (rows[static_cast<size_t>(k)][static_cast<size_t>(c)] == '#')
                board.Set({n - 1 - k, c}, model::CellStatus::Jewel, 0);
    return board;
}

inline std::vector<std::string> Picture(const model::Board& board) {
    const int n = board.Side();
    std::vector<std::string> rows;
    for (int r = n - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < n; ++c) line += board.Filled({r, c}) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Returns the given values in order (then the low end of each range) and records each range.
struct ScriptedRandom {
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> v) : values(std::move(v)) {}

    std::vector<int> values;
    size_t next = 0;
    std::vector<std::pair<int, int>> calls;

    int Range(int a, int b) {
        calls.emplace_back(a, b);
        if (next < values.size()) return values[next++];
        return a;
    }
};

// A small generator of our own for tests that need many cases.
struct SeededRandom {
    uint64_t state;
    explicit SeededRandom(uint64_t seed) : state(seed * 2654435761u + 1) {}
    int Range(int a, int b) {
        if (b <= a) return a;
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return a + static_cast<int>((state >> 11) % static_cast<uint64_t>(b - a));
    }
};

}  // namespace modeltest
