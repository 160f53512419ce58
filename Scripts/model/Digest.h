#pragma once
// A digest of a position's board and items, so a replay can say where its game ended in 16 hex digits.
// FNV-1a 64 (Hash.h) over, in order: the side; every cell rows first (row 0 at the bottom, columns
// from the left) as two bytes, its status code and its colour; the number of bombs, then each bomb's
// row, column and moves left; the number of time bonuses, then each one's row, column and seconds; the
// number of rockets, then each one's row and column. Numbers other than the cells' bytes go in as eight
// bytes, least significant first.
#include <cstdint>

#include "Position.h"

namespace model {

uint64_t PositionDigest(const Position& position);

}  // namespace model
