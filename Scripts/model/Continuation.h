#pragma once
// The continuation after a rewarded video: a 5 x 5 square whose corner is drawn so that it never
// reaches the last row or the last column, cleared without points.
#include "Position.h"
#include "RandomSource.h"

namespace model {

inline constexpr int kContinuationSide = 5;

// Row then column, each from [0, N - 5) (0 when the board is smaller).
template <RandomSource R>
CellPos DrawContinuationCorner(int side, R& random) {
    CellPos corner;
    corner.row = random.Range(0, side - kContinuationSide);
    corner.col = random.Range(0, side - kContinuationSide);
    return corner;
}

// Empties the square's cells on the board (bombs defused, time bonuses gone without adding time,
// rockets set off at once) and then lets the rockets fly. Every cell emptied, the square's first.
SweepOutcome ClearContinuationSquare(Position& position, CellPos corner);

}  // namespace model
