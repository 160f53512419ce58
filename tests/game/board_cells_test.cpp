/*
 * Checks the conversion from world position to cell and the life of the grid: delayed build,
 * fade-in, cell state and index bounds. The conversion table needs only a BoardLayout, while the
 * grid tests run a scene on the fixture's manual clock. Most of these call SetUpBoard, which
 * builds the grid at once; the build-delay test creates its own Cells so that the wait can be
 * observed.
 */
#include <cmath>

#include "board_fixture.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

struct RoundCase {
    const char* what;
    int mode;
    float rowQuotient;  // (y - B_BOT) / DISTANCE_BLOCK
    float colQuotient;
    int row, col;
    bool unitPitch = false;  // exact halves need a pitch and origin that floats hold exactly
};

class PosToMatrixTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(PosToMatrixTable, RoundsHalvesToEvenAndDoesNotClamp) {
    const RoundCase& c = GetParam();
    BoardLayout layout = BoardLayout::Of(*model::ModeFromId(c.mode));
    // With origin 0 and pitch 0.5, a quotient of 2.5 becomes position 1.25, which a float holds
    // exactly. The division then gives exactly 2.5, so the case tests the tie rule and not a
    // rounding error.
    if (c.unitPitch) {
        layout.B_LEFT = layout.B_BOT = 0;
        layout.DISTANCE_BLOCK = 0.5f;
    }
    // Columns run along x and rows along y, but the resulting BPoint keeps the row in x and the
    // column in y, as the checks below expect.
    const tess::Vec3 pos{layout.B_LEFT + c.colQuotient * layout.DISTANCE_BLOCK,
                         layout.B_BOT + c.rowQuotient * layout.DISTANCE_BLOCK, 0};
    const BPoint p = layout.PosToMatrix(pos);
    EXPECT_EQ(p.x, c.row) << c.what;
    EXPECT_EQ(p.y, c.col) << c.what;
    EXPECT_EQ(p.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Board, PosToMatrixTable,
                         ::testing::Values(RoundCase{"cell centre", 8, 3, 5, 3, 5},
                                           RoundCase{"half goes down to even", 8, 2.5f, 0, 2, 0, true},
                                           RoundCase{"half goes up to even", 8, 3.5f, 0, 4, 0, true},
                                           RoundCase{"minus half goes to zero", 8, -0.5f, -0.5f, 0, 0, true},
                                           RoundCase{"left of the board stays negative", 8, 0, -1.2f, 0, -1},
                                           RoundCase{"above the board is not clamped", 8, 9.2f, 8.4f, 9, 8},
                                           RoundCase{"10x10 centre", 10, 9, 9, 9, 9},
                                           RoundCase{"10x10 just under half", 10, 4.49f, 6.51f, 4, 7}));

class CellsTest : public BoardFixture {};

TEST_F(CellsTest, BoardBuildsSevenTenthsAfterStart) {
    app.Init(model::Mode::Big);
    // SetUpBoard is avoided here because it calls CreateBoard itself, which would hide the delay.
    Cells& grid = engine.World().CreateNode("Cells").AddComponent<Cells>(app);
    Step();
    EXPECT_FALSE(grid.IsBuilt());
    // 0.68 s is 41 frames and 0.03 s is 2 more, so the checks fall at about 0.683 s and 0.717 s
    // after the first frame, on either side of 0.7 s.
    Run(0.68);
    EXPECT_FALSE(grid.IsBuilt());
    Run(0.03);
    ASSERT_TRUE(grid.IsBuilt());
    EXPECT_EQ(grid.Size(), 10);
    EXPECT_NEAR(grid.At(9, 9)->GetNode().Position().x, -3.01f + 9 * 0.67f, 1e-5);
    EXPECT_NEAR(grid.At(9, 9)->GetNode().localScale.x, 0.796f, 1e-6);
}

TEST_F(CellsTest, BoardFadesInFromTopLeftToBottomRight) {
    SetUpBoard(8);
    Cell* first = cells->At(7, 0);
    Cell* last = cells->At(0, 7);
    EXPECT_EQ(first->sprFront->color.a, 0.0f);
    // Top-left starts at 0.5 s; bottom-right at 0.5 + 14 * 0.05 s; each fade lasts 0.1 s.
    Run(0.5);
    EXPECT_NEAR(first->sprFront->color.a, 0.0f, 1e-4);
    Run(0.1);
    EXPECT_FLOAT_EQ(first->sprFront->color.a, 1.0f);
    EXPECT_EQ(last->sprFront->color.a, 0.0f);
    // This brings the total to 1.2 s, the moment the last cell starts to fade. The two 0.05 s runs
    // after it land in the middle and at the end of its fade.
    Run(0.6);
    EXPECT_NEAR(last->sprFront->color.a, 0.0f, 1e-4);
    Run(0.05);
    EXPECT_GT(last->sprFront->color.a, 0.0f);
    EXPECT_LT(last->sprFront->color.a, 1.0f);
    Run(0.05);
    EXPECT_FLOAT_EQ(last->sprFront->color.a, 1.0f);
}

TEST_F(CellsTest, CellPropertyRules) {
    SetUpBoard(8);
    Cell& c = *cells->At(2, 3);
    Fill(2, 3, 4);
    c.SetIsAbilityFull(false);
    EXPECT_TRUE(c.IsAbilityFull()) << "an occupied cell always reads full";
    // Hiding the node comes before the status write, so the check shows that an inactive node
    // overrides even a freshly written status.
    c.GetNode().SetActive(false);
    c.SetStatus(model::CellStatus::Bomb);
    EXPECT_EQ(c.Status(), model::CellStatus::Empty) << "a hidden cell is empty";
}

TEST_F(CellsTest, EmptyingACellRestoresTheEmptySpriteOpaque) {
    SetUpBoard(11);
    cells->SetActiveCell(true, 2, model::CellStatus::Bomb, 1, 1);
    Cell& c = *cells->At(1, 1);
    EXPECT_TRUE(c.IsBomb());
    // The half-transparent colour is set by hand so that the later comparison with white proves
    // alpha is restored too.
    c.sprFront->color = tess::Color(1, 1, 1, 0.5f);
    cells->SetActiveCell(false, 0, model::CellStatus::Empty, 1, 1);
    EXPECT_EQ(c.Status(), model::CellStatus::Empty);
    EXPECT_EQ(c.sprFront->color, tess::Color::White());
    EXPECT_FALSE(cells->IsActiveCell(1, 1));
}

TEST_F(CellsTest, OffBoardIndicesReadEmptyAndWritesAreIgnored) {
    SetUpBoard(8);
    EXPECT_FALSE(cells->IsActiveCell(-1, 0));
    EXPECT_FALSE(cells->IsActiveCell(0, 8));
    cells->SetActiveCell(true, 0, model::CellStatus::Jewel, 8, 8);
    // The off-board point comes first in the list, so the check below also proves that skipping it
    // does not stop the rest from being written.
    cells->SetActiveCells(true, 0, {BPoint(-1, 2, 1), BPoint(0, 0, 1)});
    EXPECT_TRUE(cells->IsActiveCell(0, 0));
}

}  // namespace
