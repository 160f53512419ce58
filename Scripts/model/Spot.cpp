#include "Spot.h"

#include <algorithm>

namespace model {
namespace {

// Twice the squared distance from the piece's middle to the board's middle, kept in whole numbers.
int DistanceToMiddle(int side, const Shape& shape, CellPos anchor) {
    const int dr = 2 * anchor.row + shape.height - side;
    const int dc = 2 * anchor.col + shape.width - side;
    return dr * dr + dc * dc;
}

}  // namespace

std::optional<CellPos> BestSpot(const Board& board, const Shape& shape) {
    const int side = board.Side();
    std::optional<CellPos> best;
    int bestLines = -1;
    int bestDistance = 0;
    for (int row = 0; row + shape.height <= side; ++row) {
        for (int col = 0; col + shape.width <= side; ++col) {
            const CellPos anchor{row, col};
            if (!board.Fits(shape, anchor)) continue;
            Board after = board;
            after.Place(shape, anchor, 0);
            const int lines = after.FullLinesThrough(shape, anchor).Count();
            const int distance = DistanceToMiddle(side, shape, anchor);
            // Rows first and columns inside: the first of equals is kept.
            if (lines > bestLines || (lines == bestLines && distance < bestDistance)) {
                best = anchor;
                bestLines = lines;
                bestDistance = distance;
            }
        }
    }
    return best;
}

CellPos CentredAnchor(int side, const Shape& shape) {
    // The middle of the board less half the piece, rounded down: the lower and left of two equals.
    return ClampAnchor(side, shape, {(side - shape.height) / 2, (side - shape.width) / 2});
}

CellPos ClampAnchor(int side, const Shape& shape, CellPos anchor) {
    const int lastRow = std::max(side - shape.height, 0);
    const int lastCol = std::max(side - shape.width, 0);
    return {std::clamp(anchor.row, 0, lastRow), std::clamp(anchor.col, 0, lastCol)};
}

}  // namespace model
