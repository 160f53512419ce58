// Rockets: launches from a cleared line, chains, and the continue check after the last landing.
#include "Scripts/model/Scoring.h"
#include "items_fixture.h"

namespace {

class RocketTest : public ItemsFixture {
protected:
    void SetUp() override {
        SetUpItems(8);
        Run(2.5);
        // A jammed, empty tray after a scoring game: the continue check ends the game, so its
        // running shows in isGameOver.
        manager->blocks.clear();
        manager->score = 10;
        manager->isSaveMe = true;
        app.session.isGameOver = false;
        app.session.isPauseGame = false;
    }
    void PutRocket(int i, int j) {
        cells->SetActiveCell(true, 1, model::CellStatus::Rocket, i, j);
        cells->CreateRocket(i, j);
    }
    // Completes row r with a one-tile piece at column c and clears it as a placement would.
    void ClearRowWith(int r, int c) {
        const std::vector<BPoint> piece{{r, c, 1}};
        cells->SetActiveCells(true, 0, piece);
        ASSERT_GT(cells->CheckFullCells(piece, 0), 0);
        cells->EatCells(piece, 0);
    }
};

TEST_F(RocketTest, TwoRocketsInOneLineClearTheirColumnsAndTheCheckWaitsForTheLastLanding) {
    FillRow(3, 0);
    PutRocket(3, 1);
    PutRocket(3, 6);
    FillCol(1, 3);
    FillCol(6, 3);
    const int scoreBefore = manager->score;
    ClearRowWith(3, 0);
    EXPECT_TRUE(app.session.isHaveRocketFly);
    // Rocket (3,1) launches one wave step later, rocket (3,6) six steps later.
    Step(7);
    EXPECT_EQ(rockets->FlightsInAir(), 4);
    Run(0.6);
    EXPECT_EQ(rockets->FlightsInAir(), 8);
    EXPECT_EQ(CountSound(Sounds(), "RocketsFlight"), 2);
    Run(0.8);
    EXPECT_EQ(rockets->FlightsInAir(), 4);  // the first four have landed
    EXPECT_FALSE(app.session.isGameOver);
    Run(0.5);
    EXPECT_EQ(rockets->FlightsInAir(), 0);
    EXPECT_FALSE(app.session.isHaveRocketFly);
    EXPECT_TRUE(app.session.isGameOver);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(cells->IsActiveCell(i, 1)) << i;
        EXPECT_FALSE(cells->IsActiveCell(i, 6)) << i;
    }
    EXPECT_EQ(manager->score, scoreBefore + model::LineBonus(1));  // the flights score nothing
}

TEST_F(RocketTest, RocketInAFlightsPathLaunchesAtOnce) {
    FillRow(3, 0);
    PutRocket(3, 2);
    PutRocket(6, 2);  // above, in the first rocket's column
    Fill(6, 5);
    ClearRowWith(3, 0);
    Run(2.0);
    EXPECT_TRUE(rockets->Live().empty());
    EXPECT_EQ(CountSound(Sounds(), "RocketsFlight"), 2);
    EXPECT_FALSE(cells->IsActiveCell(6, 5));  // cleared by the chained rocket's row
    Run(1.5);
    EXPECT_EQ(rockets->FlightsInAir(), 0);
    EXPECT_TRUE(app.session.isGameOver);
}

// The rules clear a rocket's row and column when its line clears: a piece placed in the flight's path
// while it is still in the air keeps its tiles, and so does a chained rocket's path.
TEST_F(RocketTest, APiecePlacedInAFlightsPathDuringTheFlightStays) {
    FillRow(3, 0);
    PutRocket(3, 2);
    PutRocket(1, 2);  // below, in the first rocket's column: it flies when the first flight reaches it
    Fill(5, 2);
    ClearRowWith(3, 0);
    Run(0.3);
    ASSERT_GT(rockets->FlightsInAir(), 0);
    cells->SetActiveCells(true, 2, {{7, 2, 1}, {1, 6, 1}});  // in the column's far end and the chained row
    Run(2.5);
    EXPECT_EQ(rockets->FlightsInAir(), 0);
    EXPECT_EQ(CountSound(Sounds(), "RocketsFlight"), 2);
    EXPECT_FALSE(cells->IsActiveCell(5, 2)) << "a tile there when the line cleared goes";
    EXPECT_TRUE(cells->IsActiveCell(7, 2));
    EXPECT_TRUE(cells->IsActiveCell(1, 6));
}

TEST_F(RocketTest, RocketAtTheCornerClearsItsRowAndColumn) {
    FillRow(0, 7);
    PutRocket(0, 0);
    FillCol(0, 0);
    ClearRowWith(0, 7);
    Run(2.5);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(cells->IsActiveCell(k, 0)) << k;
}

TEST_F(RocketTest, NewGameWhileFlightsAreInTheAirCancelsThem) {
    FillRow(3, 0);
    PutRocket(3, 0 + 4);
    FillCol(4, 3);
    ClearRowWith(3, 0);
    Run(0.6);
    ASSERT_GT(rockets->FlightsInAir(), 0);
    cells->ResetCells();
    manager->isSaveMe = false;
    manager->score = 0;
    Fill(7, 4);  // the new game's first tile, in the old flights' path
    Run(1.5);
    EXPECT_TRUE(cells->IsActiveCell(7, 4));
    EXPECT_FALSE(app.session.isHaveRocketFly);
    EXPECT_FALSE(app.session.isGameOver);
}

}  // namespace
