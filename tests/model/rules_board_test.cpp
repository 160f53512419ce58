// The shapes, the fit test, placing and the full-line test on boards of any size.
#include <gtest/gtest.h>

#include "Board.h"
#include "Shapes.h"
#include "model_test_util.h"

namespace {

using model::Board;
using model::CellPos;
using model::ShapeId;
using model::ShapeOf;
using modeltest::BoardFrom;

// The expected sizes are written out by hand and checked against both forms in which a shape is
// stored, its list of tiles and its row masks.
TEST(ShapesTest, SizesAndExtentsOfAllFourteen) {
    struct Case {
        ShapeId id;
        int tiles, height, width;
    };
    const Case cases[] = {
        {ShapeId::Single, 1, 1, 1},
        {ShapeId::DominoLying, 2, 1, 2},
        {ShapeId::DominoStanding, 2, 2, 1},
        {ShapeId::BarThreeLying, 3, 1, 3},
        {ShapeId::BarThreeStanding, 3, 3, 1},
        {ShapeId::SmallCorner, 3, 2, 2},
        {ShapeId::Square, 4, 2, 2},
        {ShapeId::BarFourLying, 4, 1, 4},
        {ShapeId::BarFourStanding, 4, 4, 1},
        {ShapeId::L, 4, 3, 2},
        {ShapeId::T, 4, 2, 3},
        {ShapeId::S, 4, 2, 3},
        {ShapeId::BigCorner, 5, 3, 3},
        {ShapeId::BigSquare, 9, 3, 3},
    };
    for (const Case& c : cases) {
        const model::Shape& s = ShapeOf(c.id);
        EXPECT_EQ(s.tileCount, c.tiles) << model::Index(c.id);
        EXPECT_EQ(s.height, c.height) << model::Index(c.id);
        EXPECT_EQ(s.width, c.width) << model::Index(c.id);
        // Tile offsets count from the anchor, so the anchor's own offset has to be (0, 0).
        EXPECT_EQ(s.tiles[0], (CellPos{0, 0})) << "the anchor is listed first";
        int bits = 0;
        // Adds up the set bits of all rows. The L, for example, has two tiles in its lowest row
        // and one in each of the two above, 2 + 1 + 1 = 4. The cast is there because
        // `std::popcount` takes only unsigned types.
        for (model::LineBits row : s.rows) bits += std::popcount(static_cast<unsigned>(row));
        EXPECT_EQ(bits, c.tiles) << "row masks agree with the tiles of " << model::Index(c.id);
    }
    // Valid indexes run from 0 to 13; the first value past either end gives no shape.
    EXPECT_FALSE(model::ShapeFromIndex(14));
    EXPECT_FALSE(model::ShapeFromIndex(-1));
    EXPECT_EQ(model::ShapeFromIndex(13), ShapeId::BigSquare);
}

// The text lists the top row first while row 0 is the bottom one, so the `#` in the fourth line is
// in row 7 - 3 = 4.
TEST(BoardTest, FitNeedsEveryTileOnTheBoardAndOnAnEmptyCell) {
    // clang-format off
    const Board board = BoardFrom({
        "........",
        "........",
        "........",
        "...#....",
        "........",
        "........",
        "........",
        "........",
    });  // (4, 3) filled
    // clang-format on
    struct Case {
        ShapeId shape;
        CellPos anchor;
        bool fits;
    };
    // Most rows come in pairs one step apart at a limit. A lying bar of four at column 4 covers
    // columns 4 to 7 and fits; at column 5 it would need column 8. The big square at (2, 1) covers
    // rows 2 to 4 and columns 1 to 3, and so hits (4, 3).
    const Case cases[] = {
        {ShapeId::Single, {0, 0}, true},
        {ShapeId::Single, {4, 3}, false},
        {ShapeId::Single, {-1, 0}, false},
        {ShapeId::Single, {0, 8}, false},
        {ShapeId::BarFourLying, {0, 4}, true},
        {ShapeId::BarFourLying, {0, 5}, false},  // last tile off the right edge
        {ShapeId::BarFourStanding, {4, 0}, true},
        {ShapeId::BarFourStanding, {5, 0}, false},
        {ShapeId::BigSquare, {2, 1}, false},
        {ShapeId::BigSquare, {2, 4}, true},  // covers (4, 3) / beside it
        {ShapeId::T, {3, 2}, false},
        {ShapeId::T, {4, 4}, true},  // T's top tile on (4, 3) / clear
        {ShapeId::S, {3, 0}, true},
        {ShapeId::S, {3, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.Fits(ShapeOf(c.shape), c.anchor), c.fits)
            << "shape " << model::Index(c.shape) << " at (" << c.anchor.row << ", " << c.anchor.col << ")";
}

TEST(BoardTest, PlacingFillsTheShapeWithItsColour) {
    Board board(8);
    board.Place(ShapeOf(ShapeId::L), {2, 5}, 4);
    for (CellPos cell : {CellPos{2, 5}, CellPos{2, 6}, CellPos{3, 5}, CellPos{4, 5}}) {
        EXPECT_TRUE(board.Filled(cell));
        EXPECT_EQ(board.Status(cell), model::CellStatus::Jewel);
        EXPECT_EQ(board.Colour(cell), 4);
    }
    EXPECT_EQ(board.FilledCount(), 4);
    board.Empty({3, 5});
    EXPECT_FALSE(board.Filled({3, 5}));
    // Emptying resets the colour as well. Zero is also a colour a piece can have, so `Filled`, not
    // the colour, tells whether a cell is taken.
    EXPECT_EQ(board.Colour({3, 5}), 0);
}

TEST(BoardTest, FullLinesAreOnlyThoseThroughThePlacedTiles) {
    // Row 7 is already full but the piece does not touch it; the piece completes row 0 and column 7.
    // clang-format off
    Board board = BoardFrom({
        "########",
        ".......#",
        ".......#",
        ".......#",
        ".......#",
        ".......#",
        ".......#",
        "#####...",
    });
    // clang-format on
    board.Place(ShapeOf(ShapeId::BarThreeLying), {0, 5}, 0);
    // Asked after the piece is placed, because row 0 and column 7 are full only with its tiles on
    // the board.
    const model::Lines lines = board.FullLinesThrough(ShapeOf(ShapeId::BarThreeLying), {0, 5});
    // Bit n of a mask stands for line n, so row 0 is bit 0 and column 7 is bit 7.
    EXPECT_EQ(lines.rows, 1u << 0);
    EXPECT_EQ(lines.cols, 1u << 7);
    EXPECT_EQ(lines.Count(), 2);
    // Being on either a full row or a full column is enough: (0, 2) is in row 0 and (6, 7) in
    // column 7, while (6, 6) is in neither.
    EXPECT_TRUE(lines.Contains({0, 2}));
    EXPECT_TRUE(lines.Contains({6, 7}));
    EXPECT_FALSE(lines.Contains({6, 6}));

    // Any cells will do, off-board ones skipped: row 7 counts once it is named, row 3 is not full.
    const model::CellPos cells[] = {{7, 0}, {3, 3}, {0, 7}, {-1, 2}, {8, 8}};
    // Each cell names both its row and its column. (7, 0) brings in row 7, but column 0 has gaps;
    // (0, 7) brings in row 0 and column 7. That makes two rows and one column, 3 in all.
    const model::Lines named = board.FullLinesThrough(cells);
    EXPECT_EQ(named.rows, (1u << 7) | (1u << 0));
    EXPECT_EQ(named.cols, 1u << 7);
    EXPECT_EQ(named.Count(), 3);
    EXPECT_EQ(board.FullLinesThrough(std::span<const model::CellPos>{}).Count(), 0);
}

TEST(BoardTest, AnySideFromOneToTen) {
    // The smallest side, the largest and one between. A side of 10 needs line masks wider than
    // eight bits.
    for (int side : {1, 5, 10}) {
        Board board(side);
        EXPECT_EQ(board.Side(), side);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) board.Set({r, c}, model::CellStatus::Jewel, 1);
        EXPECT_EQ(board.FilledCount(), side * side);
        EXPECT_EQ(board.Row(side - 1), board.FullMask());
        EXPECT_EQ(board.Column(side - 1), board.FullMask());
        EXPECT_FALSE(board.Fits(ShapeOf(ShapeId::Single), {0, 0}));
    }
    // A side out of range is brought to the nearest allowed one: 0 becomes 1 and 12 becomes 10.
    EXPECT_EQ(Board(0).Side(), 1);
    EXPECT_EQ(Board(12).Side(), 10);
    // Off-board cells read as empty and ignore writes.
    Board board(6);
    board.Set({6, 0}, model::CellStatus::Jewel, 1);
    EXPECT_EQ(board.FilledCount(), 0);
    EXPECT_FALSE(board.Filled({-1, 2}));
}

// `Set` writes status and colour together, whereas `SetStatus` changes only the status of a cell
// that is already filled. That is how a jewel turns into a bomb and keeps its colour 3, and why
// the call on the empty (2, 2) does nothing.
TEST(BoardTest, StatusChangesKeepTheJewelAndNeverFillAnEmptyCell) {
    Board board(8);
    board.Set({1, 1}, model::CellStatus::Jewel, 3);
    board.SetStatus({1, 1}, model::CellStatus::Bomb);
    EXPECT_EQ(board.Status({1, 1}), model::CellStatus::Bomb);
    EXPECT_EQ(board.Colour({1, 1}), 3);
    board.SetStatus({2, 2}, model::CellStatus::Rocket);
    EXPECT_FALSE(board.Filled({2, 2}));
    EXPECT_EQ(board.Status({2, 2}), model::CellStatus::Empty);
}

}  // namespace
