// Where a piece picked up by the keys is first shown: the best spot nearest the middle, and the
// anchors that keep it on the board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Spot.h"
#include "model_test_util.h"

namespace {

using model::CellPos;
using model::ShapeId;
using model::ShapeOf;
using modeltest::BoardFrom;

// Checks the pure functions that choose an anchor for a piece: BestSpot searches a filled board,
// CentredAnchor needs only the board size and the shape, and ClampAnchor pulls an anchor back
// inside. Boards are written top row first while row 0 is the bottom one, so the last string of a
// case is row 0. An anchor names the lowest row and leftmost column of the piece's box.
const std::vector<std::string> kEmpty8(8, "........");

TEST(SpotTest, BestSpotPrefersTheMostLinesThenTheMiddle) {
    struct Case {
        const char* what;
        std::vector<std::string> board;  // top row first
        ShapeId shape;
        std::optional<CellPos> want;
    };
    // Where spots are equally good, the lower row wins, then the lower column. The corner gaps (7,
    // 0) and (0, 7) both clear one line and lie equally far from the centre, so (0, 7) is
    // expected. With the middle four cells taken, (2, 3) wins over (2, 4) and (3, 2) in the same
    // way.
    const Case cases[] = {
        {"an empty board: the middle (the lower-left of four equals)", kEmpty8, ShapeId::Single, CellPos{3, 3}},
        {"an even piece sits exactly in the middle", kEmpty8, ShapeId::Square, CellPos{3, 3}},
        {"an odd-sized piece on an even board", kEmpty8, ShapeId::BigSquare, CellPos{2, 2}},
        {"a line far from the middle beats the middle",
         {"........", "........", "........", "........", "........", "........", "........", "#######."},
         ShapeId::Single,
         CellPos{0, 7}},
        {"two lines beat one",
         {"........", "........", "#######.", "........", "........", "........", "#######.", "#######."},
         ShapeId::DominoStanding,
         CellPos{0, 7}},
        {"of two spots that each clear a line, the one nearer the middle",
         {".#######", "........", "........", "........", "........", "........", "........", "#######."},
         ShapeId::Single,
         CellPos{0, 7}},
        {"the middle taken: the nearest free spot",
         {"........", "........", "........", "...##...", "...##...", "........", "........", "........"},
         ShapeId::Single,
         CellPos{2, 3}},
        {"fits nowhere",
         {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"},
         ShapeId::DominoLying,
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = model::BestSpot(BoardFrom(c.board), ShapeOf(c.shape));
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        // The assertion above leaves the test if only one side has a value, so both can be
        // dereferenced here. A piece that fits nowhere has nothing more to compare.
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.what << ": got (" << got->row << ", " << got->col << ")";
        }
    }
}

TEST(SpotTest, TheTenByTenBoardHasItsOwnMiddle) {
    const model::Board board(10);
    EXPECT_EQ(model::BestSpot(board, ShapeOf(ShapeId::Square)), (CellPos{4, 4}));
    // A bar four wide on ten columns starts at 3 and covers 3 to 6, exactly central. Rows 4 and 5
    // are equally near, and the lower one is taken.
    EXPECT_EQ(model::BestSpot(board, ShapeOf(ShapeId::BarFourLying)), (CellPos{4, 3}));
    EXPECT_EQ(model::CentredAnchor(10, ShapeOf(ShapeId::BarFourStanding)), (CellPos{3, 4}));
}

TEST(SpotTest, ClampKeepsEveryTileOnTheBoard) {
    struct Case {
        ShapeId shape;
        CellPos in, want;
    };
    // The largest anchor is the board size less the piece's extent: a lying bar of four stops at
    // column 8 - 4 = 4, a three by three square at 5. An anchor already inside comes back
    // unchanged.
    const Case cases[] = {
        {ShapeId::Single, {-1, -1}, {0, 0}},
        {ShapeId::Single, {8, 8}, {7, 7}},
        {ShapeId::BarFourLying, {3, 6}, {3, 4}},
        {ShapeId::BarFourStanding, {6, 3}, {4, 3}},
        {ShapeId::BigSquare, {7, 7}, {5, 5}},
        {ShapeId::S, {7, 0}, {6, 0}},
        {ShapeId::L, {2, 2}, {2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::ClampAnchor(8, ShapeOf(c.shape), c.in), c.want) << model::Index(c.shape);
}

}  // namespace
