/*
 * Precomputes the masks and the full list of placements for one board size, so that later
 * questions become table lookups and bit operations.
 */
#include "PackedBoard.h"

#include <algorithm>

namespace model {

// A size outside 1 to kMaxSide is clamped, which keeps every row and column index inside the fixed
// arrays.
BoardMasks::BoardMasks(int n) : side(std::clamp(n, 1, kMaxSide)) {
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const Bits bit = BitAt(BitIndex({r, c}));
            inside |= bit;
            row[static_cast<size_t>(r)] |= bit;
            col[static_cast<size_t>(c)] |= bit;
        }
    for (int s = 0; s < kShapeCount; ++s) {
        const Shape& shape = ShapeOf(static_cast<ShapeId>(s));
        // Offsets are added to an anchor's bit index; with a stride of 11, SmallCorner gives 0, 11
        // and 1.
        for (int k = 0; k < shape.tileCount; ++k)
            offsets[static_cast<size_t>(s)][static_cast<size_t>(k)] = BitIndex(shape.tiles[static_cast<size_t>(k)]);
        // Shape s owns the placements from firstPlacement[s] up to firstPlacement[s + 1]; a shape
        // larger than the board gets an empty range.
        firstPlacement[static_cast<size_t>(s)] = static_cast<int>(placements.size());
        for (int r = 0; r + shape.height <= side; ++r)
            for (int c = 0; c + shape.width <= side; ++c) {
                anchors[static_cast<size_t>(s)] |= BitAt(BitIndex({r, c}));
                PackedPlacement p;
                p.anchor = {r, c};
                for (int k = 0; k < shape.tileCount; ++k) {
                    const CellPos t = shape.tiles[static_cast<size_t>(k)];
                    p.cells |= BitAt(BitIndex({r + t.row, c + t.col}));
                    p.rows = static_cast<LineBits>(p.rows | (1u << (r + t.row)));
                    p.cols = static_cast<LineBits>(p.cols | (1u << (c + t.col)));
                }
                placements.push_back(p);
            }
    }
    // The extra entry closes the last shape's range.
    firstPlacement[kShapeCount] = static_cast<int>(placements.size());
}

}  // namespace model
