/*
 * Checks what happens when a placed piece completes rows or columns: counting, points, sounds, the
 * clearing wave and its cover tiles. A test fills the board, writes the piece into the cells and
 * calls CheckFullCells, which scores and marks the lines; EatCells then empties them and starts
 * the wave. The order matters, since CheckFullCells judges lines by cells already occupied. Sounds
 * drains the played list, so each call reports only what was played since the one before.
 */
#include "Scripts/board/CellShadow.h"
#include "board_fixture.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

using Names = std::vector<std::string>;

class LinesTest : public BoardFixture {
protected:
    void SetUp() override { SetUpBoard(8); }
    // Fills the board around `piece`, then places it (as a drop does) and checks the lines.
    int Place(const std::vector<BPoint>& piece, int jewel = 0) {
        // The piece must be on the board before the check, otherwise its own cells would count as
        // gaps.
        cells->SetActiveCells(true, jewel, piece);
        return cells->CheckFullCells(piece, jewel);
    }
    // Counts the direct children of the scene root whose name is one character long, leaving out
    // those already due for destruction. A test that adds its own root node with such a name would
    // change the count.
    int Bursts() {
        int k = 0;
        for (const auto& n : engine.World().Root().Children())
            if (n->name.size() == 1 && !n->IsDestroyPending()) ++k;
        return k;
    }
};

struct LinesCase {
    const char* what;
    int rows;  // full rows completed, starting at row 0
    int cols;  // full columns completed, starting at column 0
    int bonus;
    const char* praise;  // nullptr: none
};

class LinesTable : public LinesTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(LinesTable, CountsRowsAndColumnsTogetherWithBonusAndPraise) {
    const LinesCase& c = GetParam();
    // The piece is the diagonal-free block of cells (r, c) for r < rows... placed on a board whose
    // chosen rows and columns are full except for the piece's own cells.
    std::vector<BPoint> piece;
    // The lower bound of 1 keeps the piece from being empty when only rows or only columns are
    // wanted: 1 and 0 give one tile, 3 and 2 give six.
    for (int r = 0; r < std::max(c.rows, 1); ++r)
        for (int k = 0; k < std::max(c.cols, 1); ++k) piece.emplace_back(r, k, 1);
    for (int r = 0; r < c.rows; ++r) FillRow(r);
    for (int k = 0; k < c.cols; ++k) FillCol(k);
    // Emptied after both fills, because a row fill and a column fill each cover the crossing cells
    // that belong to the piece.
    for (const BPoint& p : piece) cells->SetActiveCell(false, 0, model::CellStatus::Empty, p.x, p.y);
    // A starting score other than zero shows that the bonus is added and does not replace the
    // score.
    manager->score = 10;
    EXPECT_EQ(Place(piece, 2), c.rows + c.cols) << c.what;
    EXPECT_EQ(manager->score, 10 + c.bonus) << c.what;
    Names expected{"erase"};
    // With the fixture's countHelp of 4 the praise is recorded twice. The tutorial test below,
    // with countHelp 2, expects it once.
    if (c.praise) expected = {"erase", c.praise, c.praise};
    EXPECT_EQ(Sounds(), expected) << c.what;
    cells->EatCells(piece, 2);
    EXPECT_EQ(Sounds(), Names{"erase"});
    for (int r = 0; r < c.rows; ++r)
        for (int k = 0; k < 8; ++k) EXPECT_FALSE(cells->IsActiveCell(r, k)) << c.what;
    for (int k = 0; k < c.cols; ++k)
        for (int r = 0; r < 8; ++r) EXPECT_FALSE(cells->IsActiveCell(r, k)) << c.what;
}

// The bonuses are 72 times 1, 3, 6, 12 and 20 for one to five lines, whether rows or columns. Six
// lines earn the same as five, 1440.
INSTANTIATE_TEST_SUITE_P(Board, LinesTable,
                         ::testing::Values(LinesCase{"one row", 1, 0, 72, nullptr},
                                           LinesCase{"one column", 0, 1, 72, nullptr},
                                           LinesCase{"row and column", 1, 1, 216, "sound_good"},
                                           LinesCase{"three rows", 3, 0, 432, "sound_great"},
                                           LinesCase{"two and two", 2, 2, 864, "sound_amazing"},
                                           LinesCase{"three and two", 3, 2, 1440, "sound_exilent"},
                                           LinesCase{"three and three", 3, 3, 1440, "sound_exilent"}));

TEST_F(LinesTest, OnlyLinesThroughThePieceAreExaminedAndNothingScoresWithoutALine) {
    // Row 7 is full but does not pass through the piece at (2, 0), and row 3 still has a gap, so
    // neither may count.
    FillRow(7);
    FillRow(3, 0);
    EXPECT_EQ(Place({BPoint(2, 0, 1)}), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(manager->score, 0);
    EXPECT_FALSE(cells->At(7, 0)->IsAbilityEat);
}

TEST_F(LinesTest, TutorialClearAddsNoPointsButStillPraisesAndShowsTheLabel) {
    app.countHelp = 2;
    FillRow(0, 0);
    FillRow(1, 0);
    EXPECT_EQ(Place({BPoint(0, 0, 1), BPoint(1, 0, 1)}, 1), 2);
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(Sounds(), (Names{"erase", "sound_good"}));
    EXPECT_FALSE(topSkeleton->freeze);  // the frame animations play
    EXPECT_TRUE(Find<ScoreAndEffect>()->scores[1]->activeSelf());
}

TEST_F(LinesTest, TheWaveRunsUntilItsFarthestCellIsReached) {
    FillRow(3, 0);
    ASSERT_EQ(Place({BPoint(3, 0, 1)}), 1);
    cells->EatCells({BPoint(3, 0, 1)}, 0);
    EXPECT_TRUE(cells->IsWaveRunning());
    Run(0.65);  // column 7 is reached 0.7 s after the placement
    EXPECT_TRUE(cells->IsWaveRunning());
    Run(0.1);
    EXPECT_FALSE(cells->IsWaveRunning());
}

TEST_F(LinesTest, RocketInAFullRowSetsTheFlightFlag) {
    FillRow(5, 2);
    // Written after FillRow, which would otherwise overwrite the rocket with a jewel.
    cells->SetActiveCell(true, 0, model::CellStatus::Rocket, 5, 6);
    Place({BPoint(5, 2, 1)});
    EXPECT_TRUE(app.session.isHaveRocketFly);
}

TEST_F(LinesTest, WaveDelaysFollowTheDistanceFromThePlacedTile) {
    // A horizontal three-tile piece from column 5 completes row 2.
    FillRow(2, 5);
    // FillRow can skip only one column, so the other two cells of the piece are emptied by hand.
    cells->SetActiveCell(false, 0, model::CellStatus::Empty, 2, 6);
    cells->SetActiveCell(false, 0, model::CellStatus::Empty, 2, 7);
    const std::vector<BPoint> bar{BPoint(2, 5, 1), BPoint(2, 6, 1), BPoint(2, 7, 1)};
    manager->score = 3;
    ASSERT_EQ(Place(bar, 4), 1);
    EXPECT_EQ(manager->score, 75);
    cells->EatCells(bar, 4);
    for (int j = 0; j < 8; ++j) EXPECT_FALSE(cells->IsActiveCell(2, j)) << "empty at once";
    PoolsCellShadow& pool = *Find<PoolsCellShadow>();
    // Eight cells were covered. The placed tile's column has distance 0 and is released
    // immediately, leaving 7.
    EXPECT_EQ(ChildCount(&pool, true), 7) << "column 5 goes back to the free list at once";
    for (const auto& ch : pool.GetNode().Children())
        EXPECT_EQ(ch->GetComponent<CellShadow>()->spr->color, tess::Color::White());
    Step();
    EXPECT_EQ(ChildCount(&pool, true), 7);
    EXPECT_EQ(Bursts(), 1);
    // Columns 4 and 6 at 0.1 s, 3 and 7 at 0.2 s, then 2, 1 at 0.3 and 0.4 s, column 0 at 0.5 s.
    const int expected[5] = {5, 3, 2, 1, 0};
    // Each pass stops about 0.02 s before a release is due, counts, then runs two more frames and
    // counts again. The extra 1/60 allows for the start frame run by SetUpBoard, since the clock
    // counts from engine start. For step 1 the count goes from 7 to 5, as columns 4 and 6 go
    // together.
    for (int step = 1; step <= 5; ++step) {
        while (engine->time.realtimeSinceStartup() < step * 0.1 - 0.02 + 1.0 / 60) Step();
        SCOPED_TRACE(step);
        const int before = ChildCount(&pool, true);
        EXPECT_EQ(before, step == 1 ? 7 : expected[step - 2]) << "not released early";
        Run(0.04);
        EXPECT_EQ(ChildCount(&pool, true), expected[step - 1]);
    }
    Run(1.5);
    EXPECT_EQ(Bursts(), 0) << "bursts live 1.5 s";
}

TEST_F(LinesTest, CrossingCellIsClearedOnceAndReachedThroughTheRow) {
    FillRow(3, 3);
    FillCol(3, 3);
    const std::vector<BPoint> dot{BPoint(3, 3, 1)};
    ASSERT_EQ(Place(dot), 2);
    cells->EatCells(dot, 0);
    // Row and column have 8 + 8 cells but share one, so 15 are cleared. A crossing cell covered
    // twice would raise this count.
    EXPECT_EQ(ChildCount(Find<PoolsCellShadow>(), true), 14) << "15 cells, the placed one at once";
}

TEST_F(LinesTest, WholeBoardClearAndSingleCellClear) {
    // The whole-board clear returns whether there was something to clear, yet it plays its sound
    // on an empty board too.
    EXPECT_FALSE(cells->EatCells());
    EXPECT_EQ(Sounds(), Names{"erase"});
    Fill(1, 1, 3);
    Fill(4, 4, 5);
    cells->EatCells(4, 4);
    // Clearing an empty cell must do no harm. The jewel at (1, 1) is still there afterwards, which
    // is why the whole-board clear then returns true.
    cells->EatCells(6, 6);
    EXPECT_FALSE(cells->IsActiveCell(4, 4));
    EXPECT_TRUE(cells->EatCells());
    EXPECT_FALSE(cells->IsActiveCell(1, 1));
}

TEST_F(LinesTest, CellsDataListsOccupiedCellsRowsFirst) {
    EXPECT_TRUE(cells->GetCellsData().empty());
    Fill(2, 5, 3);
    Fill(0, 7, 1);
    cells->SetActiveCell(true, 4, model::CellStatus::Bomb, 2, 1);
    // The first four numbers are row, column, jewel and status, with 1 for a jewel and 3 for a
    // bomb. The cell at (0, 7) was filled after (2, 5) but comes first, so the order follows
    // position and not time of filling.
    const std::vector<GameData::CellData> expected{{0, 7, 1, 1, 0, 0}, {2, 1, 4, 3, 0, 0}, {2, 5, 3, 1, 0, 0}};
    EXPECT_EQ(cells->GetCellsData(), expected);
}

}  // namespace
