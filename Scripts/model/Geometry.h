#pragma once
// Board coordinates shared by every rule: a cell is (row, column), rows counted up from the bottom row 0,
// columns from the left column 0. Boards are square, at most ten cells a side.
#include <cstdint>

namespace model {

inline constexpr int kMaxSide = 10;

// One row (or one column) as bits: bit c is column c (or row c).
using LineBits = uint16_t;

struct CellPos {
    int row = 0;
    int col = 0;
    bool operator==(const CellPos&) const = default;
};

}  // namespace model
