// The items: where they appear and with which draws, the bombs' countdown, the time bonuses' seconds,
// the rockets' sweeps and the continuation square.
#include <gtest/gtest.h>

#include <algorithm>

#include "Continuation.h"
#include "Items.h"
#include "Position.h"
#include "model_test_util.h"

namespace {

using model::CellPos;
using model::CellStatus;
using model::Position;
using modeltest::ScriptedRandom;

// The cells go straight onto the board, so whole rows and columns stand filled without being
// cleared. The colour is (r + c) % 6, which lets a test work out what a cell held: (4, 6) has
// colour 4.
Position Full(int side) {
    Position p(side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) p.board.Set({r, c}, CellStatus::Jewel, (r + c) % 6);
    return p;
}

// A try takes two numbers from [0, side), row first, and looks at the status of that cell. The
// third try is the first to land on a jewel, so three tries make six draws.
TEST(ItemCellTest, DrawsRowThenColumnUntilAFilledCellWithoutAnItem) {
    Position p(8);
    p.board.Set({2, 5}, CellStatus::Jewel, 1);
    p.board.Set({3, 3}, CellStatus::Rocket, 1);
    // An empty cell, a rocket's cell, then the jewel.
    ScriptedRandom random{{0, 0, 3, 3, 2, 5}};
    EXPECT_EQ(model::FindItemCell(p.board, random), (CellPos{2, 5}));
    const std::vector<std::pair<int, int>> ranges(6, {0, 8});
    EXPECT_EQ(random.calls, ranges);
}

// On a board of side 4 the search ends after 16 tries. Fourteen misses and a hit on the fifteenth
// return the cell; fifteen misses and a hit on the sixteenth return nothing, though that last pair
// is still drawn, which makes 32 calls.
TEST(ItemCellTest, AHitOnTheLastOfNSquaredDrawsIsNotUsed) {
    Position p(4);
    p.board.Set({1, 1}, CellStatus::Star, 0);  // a star takes an item like a jewel
    std::vector<int> misses(2 * 15, 0);        // fifteen draws of the empty (0, 0)
    ScriptedRandom lastHit{misses};
    lastHit.values.insert(lastHit.values.end(), {1, 1});
    EXPECT_FALSE(model::FindItemCell(p.board, lastHit));
    EXPECT_EQ(lastHit.calls.size(), 32u);
    ScriptedRandom earlierHit{std::vector<int>(2 * 14, 0)};
    earlierHit.values.insert(earlierHit.values.end(), {1, 1});
    EXPECT_EQ(model::FindItemCell(p.board, earlierHit), (CellPos{1, 1}));
}

// The step counter belongs to the caller. The first five calls take it from 0 to 5; the sixth
// searches and, having placed its bomb, sets it back to 0 so that the count starts over.
TEST(BombTest, TheSixthPlacementWithoutAClearBringsABombOfTen) {
    Position p = Full(8);
    int countStep = 0;
    ScriptedRandom random{{4, 6}};
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(model::AddBomb(p, countStep, random)) << k;
    EXPECT_TRUE(random.calls.empty()) << "no draw before the sixth";
    EXPECT_TRUE(model::AddBomb(p, countStep, random));
    EXPECT_EQ(countStep, 0);
    ASSERT_EQ(p.items.bombs.size(), 1u);
    EXPECT_EQ(p.items.bombs[0], (model::Bomb{{4, 6}, 10}));
    // A bomb is held in two places, the item list with its count and the status on the board, and
    // the two must agree.
    EXPECT_EQ(p.board.Status({4, 6}), CellStatus::Bomb);
    EXPECT_EQ(p.board.Colour({4, 6}), (4 + 6) % 6) << "the jewel stays under the bomb";
}

// From 5 the next call is the sixth and searches: 64 failed tries of two draws make 128 calls. A
// failed search does not reset the counter.
TEST(BombTest, NoFreeCellKeepsTheCounterRising) {
    Position p(8);
    int countStep = 5;
    ScriptedRandom random;  // every draw is the empty (0, 0)
    EXPECT_FALSE(model::AddBomb(p, countStep, random));
    EXPECT_EQ(countStep, 6);
    EXPECT_EQ(random.calls.size(), 2u * 64u);
    EXPECT_FALSE(model::AddBomb(p, countStep, random));
    EXPECT_EQ(countStep, 7);
}

// Bombs are counted in list order up to the first that reaches zero: 3 becomes 2, then 1 becomes 0
// at (2, 2), whose cell is returned. Without an explosion the result is empty.
TEST(BombTest, CountdownStopsAtTheFirstBombThatGoesOff) {
    Position p = Full(8);
    p.items.bombs = {{{1, 1}, 3}, {{2, 2}, 1}, {{3, 3}, 1}};
    const auto exploded = model::CountDownBombs(p);
    EXPECT_EQ(exploded, (CellPos{2, 2}));
    EXPECT_EQ(p.items.bombs[0].count, 2);
    EXPECT_EQ(p.items.bombs[2].count, 1) << "bombs after the first to go off are not counted";
    Position quiet = Full(8);
    quiet.items.bombs = {{{1, 1}, 3}};
    EXPECT_FALSE(model::CountDownBombs(quiet));
    EXPECT_FALSE(model::CountDownBombs(quiet));
    EXPECT_EQ(model::CountDownBombs(quiet), (CellPos{1, 1})) << "three moves left goes off on the third";
}

// The whole list of draws is compared, because with a seeded source one draw more or less shifts
// what is drawn later. It also shows that a miss stops after its roll. Ranges are half open: {1,
// 5} gives a count from 1 to 4.
TEST(RocketAndBonusDrawsTest, RollThenCountThenCells) {
    struct Case {
        const char* what;
        std::vector<int> values;
        int added;
        std::vector<std::pair<int, int>> ranges;
    };
    // Rockets: a roll of 104 (4 mod 100) hits, 105 misses; then how many, then a row and column each.
    const std::vector<Case> rockets = {
        {"hit", {104, 2, 1, 1, 2, 2}, 2, {{1, 1000}, {1, 5}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}},
        {"miss", {105}, 0, {{1, 1000}}},
    };
    for (const Case& c : rockets) {
        Position p = Full(8);
        ScriptedRandom random{c.values};
        EXPECT_EQ(model::AddRockets(p, random), c.added) << c.what;
        EXPECT_EQ(random.calls, c.ranges) << c.what;
        EXPECT_EQ(static_cast<int>(p.items.rockets.size()), c.added);
    }
    // Time bonuses: 19 mod 100 hits, 20 misses; each cell found draws its seconds from [5, 10].
    const std::vector<Case> bonuses = {
        {"hit", {219, 1, 3, 4, 7}, 1, {{1, 1000}, {1, 5}, {0, 8}, {0, 8}, {5, 11}}},
        {"miss", {520}, 0, {{1, 1000}}},
    };
    for (const Case& c : bonuses) {
        Position p = Full(8);
        ScriptedRandom random{c.values};
        EXPECT_EQ(model::AddTimeBonuses(p, random), c.added) << c.what;
        EXPECT_EQ(random.calls, c.ranges) << c.what;
    }
    // The table covers counts and draws; this run checks where the numbers end up: 3 and 4 in the
    // cell, 7 in its seconds.
    Position p = Full(8);
    ScriptedRandom random{{219, 1, 3, 4, 7}};
    model::AddTimeBonuses(p, random);
    ASSERT_EQ(p.items.timeBonuses.size(), 1u);
    EXPECT_EQ(p.items.timeBonuses[0], (model::TimeBonus{{3, 4}, 7}));
    EXPECT_EQ(p.board.Status({3, 4}), CellStatus::TimeBonus);
}

// The script holds the roll 0, a hit, and the count 2. Once it runs out the source yields zeros,
// so the tries land on the empty (0, 0).
TEST(RocketAndBonusDrawsTest, ACellNotFoundIsSkippedAndTakesNoSeconds) {
    Position p(8);  // nothing filled: every search fails after 64 draws
    ScriptedRandom random{{0, 2}};
    EXPECT_EQ(model::AddTimeBonuses(p, random), 0);
    // Roll and count, then two searches of 64 tries with two draws each: 258. The first failure
    // does not call off the second search.
    EXPECT_EQ(random.calls.size(), 2u + 2u * 2u * 64u);
    EXPECT_EQ(std::count(random.calls.begin(), random.calls.end(), std::pair{5, 11}), 0);
}

// One call is one second for each bonus listed. At (1, 1) 2 becomes 1; at (2, 2) 1 becomes 0, so
// that bonus leaves the list and its cell is returned.
TEST(TimeBonusTest, EachSecondCountsDownAndAnExpiredOneLeavesAPlainJewel) {
    Position p = Full(8);
    p.items.timeBonuses = {{{1, 1}, 2}, {{2, 2}, 1}};
    // Writing the item list does not touch the board, so the statuses are set by hand to match it.
    p.board.SetStatus({1, 1}, CellStatus::TimeBonus);
    p.board.SetStatus({2, 2}, CellStatus::TimeBonus);
    EXPECT_EQ(model::CountDownTimeBonuses(p), (std::vector<CellPos>{{2, 2}}));
    EXPECT_EQ(p.board.Status({2, 2}), CellStatus::Jewel);
    EXPECT_TRUE(p.board.Filled({2, 2}));
    EXPECT_EQ(p.items.timeBonuses, (std::vector<model::TimeBonus>{{{1, 1}, 1}}));
    EXPECT_EQ(model::CountDownTimeBonuses(p), (std::vector<CellPos>{{1, 1}}));
    EXPECT_TRUE(p.items.timeBonuses.empty());
}

// The single piece fills column 7, the one gap in row 3. It scores 1 for its tile and 72 for the
// line, and the clear takes the three items out of their lists as well as off the board.
TEST(LineClearTest, ScoresTilesAndBonusAndCollectsWhatStandsOnTheLines) {
    Position p(8);
    for (int c = 0; c < 7; ++c) p.board.Set({3, c}, CellStatus::Jewel, 0);
    p.board.SetStatus({3, 1}, CellStatus::Bomb);
    p.items.bombs = {{{3, 1}, 4}};
    p.board.SetStatus({3, 2}, CellStatus::TimeBonus);
    p.items.timeBonuses = {{{3, 2}, 7}};
    p.board.SetStatus({3, 4}, CellStatus::Rocket);
    p.items.rockets = {{{3, 4}}};
    const auto out = model::PlacePiece(p, model::ShapeOf(model::ShapeId::Single), {3, 7}, 2, model::Points::Counted);
    EXPECT_EQ(out.points, 1 + 72);
    EXPECT_EQ(p.score, 73);
    // The rows are a bit mask with bit r for row r.
    EXPECT_EQ(out.lines.rows, 1u << 3);
    EXPECT_EQ(out.secondsCollected, 7);
    // The rocket is handed back as a cell to launch from; its sweep is a separate call to
    // LaunchRockets.
    EXPECT_EQ(out.launched, (std::vector<CellPos>{{3, 4}}));
    EXPECT_EQ(p.items, model::Items{});
    EXPECT_EQ(p.board.FilledCount(), 0);

    Position tutorial(8);
    for (int c = 0; c < 7; ++c) tutorial.board.Set({0, c}, CellStatus::Jewel, 0);
    const auto free =
        model::PlacePiece(tutorial, model::ShapeOf(model::ShapeId::Single), {0, 7}, 2, model::Points::NotCounted);
    EXPECT_EQ(free.points, 0);
    EXPECT_EQ(free.lines.Count(), 1) << "the line still clears";
}

// The launch at (4, 4) sweeps row 4 and column 4. That column holds the rocket at (6, 4), which
// sweeps row 6 in turn; (1, 1) lies on none of these lines.
TEST(RocketSweepTest, ClearsRowAndColumnAndSetsOffRocketsOnTheWay) {
    Position p = Full(8);
    // The first rocket's line is already cleared; a second rocket in its column, a bomb and a bonus in
    // its row, a third rocket out of every path.
    p.board.Empty({4, 4});
    p.board.SetStatus({6, 4}, CellStatus::Rocket);
    p.board.SetStatus({1, 1}, CellStatus::Rocket);
    p.items.rockets = {{{6, 4}}, {{1, 1}}};
    p.board.SetStatus({4, 0}, CellStatus::Bomb);
    p.items.bombs = {{{4, 0}, 1}};
    p.board.SetStatus({4, 7}, CellStatus::TimeBonus);
    p.items.timeBonuses = {{{4, 7}, 9}};
    const auto out = model::LaunchRockets(p, {{4, 4}});
    // The given cell comes first, then the rocket it set off. The picture below has row 7 at the
    // top, so its second and fourth lines are rows 6 and 4.
    EXPECT_EQ(out.launched, (std::vector<CellPos>{{4, 4}, {6, 4}}));
    // clang-format off
    const std::vector<std::string> picture = {
        "####.###",
        "........",
        "####.###",
        "........",
        "####.###",
        "####.###",
        "####.###",
        "####.###",
    };
    // clang-format on
    EXPECT_EQ(modeltest::Picture(p.board), picture);
    EXPECT_TRUE(p.items.bombs.empty()) << "defused";
    EXPECT_TRUE(p.items.timeBonuses.empty()) << "gone without adding time";
    EXPECT_EQ(p.items.rockets, (std::vector<model::Rocket>{{{1, 1}}}));
    EXPECT_EQ(p.score, 0) << "sweeps score nothing";
    // Row 4 gives 7 cells, as (4, 4) was empty, row 6 gives 8 and the rest of column 4 gives 6:
    // 21, which is 64 - 1 - 42. A cell where sweeps cross counts once.
    EXPECT_EQ(static_cast<int>(out.cleared.size()), 64 - 1 - p.board.FilledCount());
}

}  // namespace

namespace {

// The square has side 5, so the corner comes from [0, side - 5). On a board of 8 the highest
// corner is 2, and the square then covers 2 to 6.
TEST(ContinuationTest, CornerDrawsKeepTheSquareOffTheLastRowAndColumn) {
    for (const auto& [side, end] : {std::pair{8, 3}, std::pair{10, 5}}) {
        ScriptedRandom random{{end - 1, end - 1}};
        const model::CellPos corner = model::DrawContinuationCorner(side, random);
        EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, end}, {0, end}}));
        // The highest corner drawn still leaves the last row and column alone.
        EXPECT_EQ(corner.row + model::kContinuationSide - 1, side - 2);
        EXPECT_EQ(corner.col + model::kContinuationSide - 1, side - 2);
    }
}

// The square at (1, 1) covers rows and columns 1 to 5. The rocket inside it sweeps row 3 and
// column 3 out to the edges, and so reaches the bomb at (3, 0), which the square itself does not.
TEST(ContinuationTest, SquareClearsWithoutPointsAndItsRocketsFly) {
    Position p = Full(8);
    p.score = 500;
    p.board.SetStatus({3, 3}, CellStatus::Rocket);
    p.items.rockets = {{{3, 3}}};
    p.board.SetStatus({1, 2}, CellStatus::TimeBonus);
    p.items.timeBonuses = {{{1, 2}, 8}};
    p.board.SetStatus({3, 0}, CellStatus::Bomb);
    p.items.bombs = {{{3, 0}, 2}};
    const auto out = model::ClearContinuationSquare(p, {1, 1});
    // clang-format off
    const std::vector<std::string> picture = {
        "###.####",
        "###.####",
        "#.....##",
        "#.....##",
        "........",
        "#.....##",
        "#.....##",
        "###.####",
    };
    // clang-format on
    EXPECT_EQ(modeltest::Picture(p.board), picture);
    EXPECT_EQ(out.launched, (std::vector<model::CellPos>{{3, 3}}));
    EXPECT_EQ(out.cleared.front(), (model::CellPos{1, 1}));
    EXPECT_EQ(p.score, 500);
    EXPECT_TRUE(p.items.timeBonuses.empty());
    EXPECT_TRUE(p.items.bombs.empty()) << "the bomb lies in the rocket's row";
    EXPECT_TRUE(p.items.rockets.empty());
}

}  // namespace
