#pragma once
// Where a held piece is first shown when it is picked up without a pointer: over the spot where it
// fits best, nearest the middle of the board; and the anchors that keep every tile on the board.
#include <optional>

#include "Board.h"
#include "Geometry.h"
#include "Shapes.h"

namespace model {

// Of the anchors where the shape fits, the one whose placement completes the most lines; among those,
// the one that puts the piece's middle nearest the board's middle; then the lowest row, then the
// leftmost column. None when it fits nowhere.
std::optional<CellPos> BestSpot(const Board& board, const Shape& shape);

// The anchor that puts the piece's middle nearest the board's middle (lowest row, then leftmost column
// on a tie), whether it fits there or not.
CellPos CentredAnchor(int side, const Shape& shape);

// The anchor brought into the range where every tile of the shape lies on a board of `side` cells.
CellPos ClampAnchor(int side, const Shape& shape, CellPos anchor);

}  // namespace model
