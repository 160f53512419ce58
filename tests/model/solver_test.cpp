// The solver against a plain brute force on small boards, a tray it has to see through, and the fair
// deal on boards where most trays do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "FairDeal.h"
#include "Game.h"
#include "Solver.h"
#include "model_test_util.h"

namespace {

using model::CellPos;
using model::CellStatus;
using model::Piece;
using model::Position;
using model::ShapeId;
using model::Solver;
using model::Tally;

// Every order of the tray (duplicates too) and every anchor, by the plain rules, each end valued as
// the solver values it.
void BruteForce(const Solver& solver, const Position& position, std::vector<ShapeId> left, const Tally& tally,
                int64_t& best) {
    // The branches share one best value through the reference, and an end can only raise it.
    auto end = [&](const Position& p, const Tally& t) { best = std::max(best, solver.Value(p, t)); };
    if (tally.placed == tally.planned) return end(position, tally);
    bool any = false;
    const int n = position.board.Side();
    for (size_t k = 0; k < left.size(); ++k) {
        const model::Shape& shape = model::ShapeOf(left[k]);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (!position.board.Fits(shape, {r, c})) continue;
                any = true;
                // A branch plays on its own copy, so the next anchor starts from the untouched
                // position.
                Position next = position;
                const model::PlaceOutcome out = model::PlacePiece(next, shape, {r, c}, 0, model::Points::Counted);
                Tally t = tally;
                t.points += out.points;
                t.seconds += out.secondsCollected;
                ++t.placed;
                // The order matters. The placement clears its lines first, so a bomb on a
                // completed line is gone before the countdown; rockets fly afterwards, too late
                // for a bomb that has reached zero. An explosion ends the sequence, whatever is
                // left of the tray.
                if (model::CountDownBombs(next)) {
                    t.exploded = true;
                    end(next, t);
                    continue;
                }
                model::LaunchRockets(next, out.launched);
                // The piece is erased by index, so of two equal shapes one stays in the tray.
                std::vector<ShapeId> rest = left;
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
                BruteForce(solver, next, rest, t, best);
            }
    }
    // Pieces are left and none of them has an anchor. A sequence cannot stop earlier by choice,
    // because one fitting anchor sets the flag and rules out this end.
    if (!any) end(position, tally);
}

int64_t BruteBest(const Solver& solver, const Position& position, const std::vector<Piece>& tray) {
    std::vector<ShapeId> shapes;
    for (const Piece& p : tray) shapes.push_back(p.shape);
    // Values can lie far below zero, so the maximum starts from the lowest int64_t and not from 0.
    int64_t best = std::numeric_limits<int64_t>::min();
    // The planned count is the tray's size, at which BruteForce stops; an empty tray is therefore
    // valued at once.
    BruteForce(solver, position, shapes, Tally{0, 0, 0, static_cast<int>(tray.size()), false}, best);
    return best;
}

// A random small position: about `fill` of the cells filled, sometimes with items.
Position RandomPosition(modeltest::SeededRandom& random, int side, int fillPercent) {
    // What comes out depends on the sequence of draws: a colour is drawn for filled cells alone,
    // and the items below take a varying number of draws. One draw added, dropped or moved changes
    // what follows for the same seed, and with it the plans recorded in
    // TheSamePlansAsTheWholeBoardValuationFound.
    Position p(side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (random.Range(0, 100) < fillPercent) p.board.Set({r, c}, CellStatus::Jewel, random.Range(0, 6));
    // About half the scores fall below 3000 and half in [3000, 9000).
    p.score = random.Range(0, 2) == 0 ? random.Range(0, 3000) : random.Range(3000, 9000);
    // The cell must be a plain jewel, so two items never share one. Fifty tries bound the search
    // on an empty or sparse board; when they fail, the position goes without that item.
    auto filledCell = [&]() -> std::optional<CellPos> {
        for (int tries = 0; tries < 50; ++tries) {
            // Braces fix the order of evaluation, row before column. As arguments of an ordinary
            // call the two draws could happen in either order, and a seed would not give the same
            // position everywhere.
            const CellPos cell{random.Range(0, side), random.Range(0, side)};
            if (p.board.Status(cell) == CellStatus::Jewel) return cell;
        }
        return std::nullopt;
    };
    if (random.Range(0, 3) == 0)
        if (auto cell = filledCell()) {
            p.board.SetStatus(*cell, CellStatus::Bomb);
            // Counts run from 1 to 3, so a bomb can go off within a tray of three.
            p.items.bombs.push_back({*cell, random.Range(1, 4)});
        }
    if (random.Range(0, 3) == 0)
        if (auto cell = filledCell()) {
            p.board.SetStatus(*cell, CellStatus::Rocket);
            p.items.rockets.push_back({*cell});
        }
    if (random.Range(0, 3) == 0)
        if (auto cell = filledCell()) {
            p.board.SetStatus(*cell, CellStatus::TimeBonus);
            p.items.timeBonuses.push_back({*cell, random.Range(5, 11)});
        }
    return p;
}

// Shapes come from the ids 0 to 13, one draw for each piece, and may repeat.
std::vector<Piece> RandomTray(modeltest::SeededRandom& random, int count) {
    std::vector<Piece> tray;
    for (int k = 0; k < count; ++k) tray.push_back({static_cast<ShapeId>(random.Range(0, 14)), 0, k});
    return tray;
}

TEST(SolverTest, SameBestValueAsABruteForceOnSmallBoards) {
    modeltest::SeededRandom random(7);
    int complete = 0, partial = 0, exploded = 0;
    for (int k = 0; k < 90; ++k) {
        // Side and tray size both follow k % 3: side 4 with one piece, side 5 with two, side 6
        // with three. The higher fill on side 6 leaves fewer anchors for the brute force to try.
        const int side = 4 + k % 3;
        const Position position = RandomPosition(random, side, side == 6 ? 55 : 40);
        const std::vector<Piece> tray = RandomTray(random, 1 + k % 3);
        Solver solver(side);
        const model::Plan plan = solver.Best(position, tray);
        // Both searches value their ends with solver.Value, so this checks the search and not the
        // valuation. The values are compared, not the moves, since different sequences can tie.
        ASSERT_EQ(plan.value, BruteBest(solver, position, tray)) << "case " << k;

        // The plan itself, played by the rules, reaches that value.
        Position played = position;
        Tally t{0, 0, 0, plan.planned, false};
        for (int m = 0; m < plan.length && !t.exploded; ++m) {
            const model::SolverMove& move = plan.moves[static_cast<size_t>(m)];
            // The index counts in the tray handed to Best, not in what is left after the earlier
            // moves.
            EXPECT_EQ(tray[move.trayIndex].shape, move.shape);
            ASSERT_TRUE(played.board.Fits(model::ShapeOf(move.shape), move.anchor)) << "case " << k;
            const auto out =
                model::PlacePiece(played, model::ShapeOf(move.shape), move.anchor, 0, model::Points::Counted);
            t.points += out.points;
            t.seconds += out.secondsCollected;
            ++t.placed;
            t.exploded = model::CountDownBombs(played).has_value();
            if (!t.exploded) model::LaunchRockets(played, out.launched);
        }
        EXPECT_EQ(solver.Value(played, t), plan.value) << "case " << k;
        // Explosions are sorted out first, so that the other two counters hold plans that ended
        // without one.
        if (t.exploded)
            ++exploded;
        else
            ++(plan.PlacesAll() ? complete : partial);
    }
    // Sparse big boards, where the last piece's room is judged from the board before it, and scores
    // just short of the bands where the deal takes in the big shapes.
    for (int k = 0; k < 6; ++k) {
        Position position = RandomPosition(random, 10, 8 + 4 * k);
        // The even cases start at 2993, 2995 and 2997, where the points of a placement or two can
        // carry the score past 3000 in mid-tray.
        if (k % 2 == 0) position.score = 2993 + k;
        const std::vector<Piece> tray = RandomTray(random, 2);
        Solver solver(10);
        ASSERT_EQ(solver.Best(position, tray).value, BruteBest(solver, position, tray)) << "big case " << k;
    }
    // The cases reach every kind of end.
    EXPECT_GT(complete, 0);
    // Should a new seed or a change to RandomPosition leave out one kind of end, the comparisons
    // would still pass without having tried it; these counts catch that.
    EXPECT_GT(partial, 0);
    EXPECT_GT(exploded, 0);
}

TEST(SolverTest, SeesThroughATrayWhereTheFirstPieceBlocksTheSecond) {
    // The bar of three fits only in row 0, where it completes row 0 and column 7. The domino fits only
    // in row 0 as well, clears nothing there, and leaves no room for the bar; after the bar it fits.
    // clang-format off
    const model::Board board = modeltest::BoardFrom({
        "########",
        "######.#",
        "########",
        "#####.##",
        "########",
        "########",
        "########",
        "#####...",
    });
    // clang-format on
    const model::Board spoiled = [&] {
        // On columns 5 and 6 the domino leaves (0, 7) as the one empty cell of row 0. Columns 5
        // and 6 have a gap higher up, at (4, 5) and (6, 6), so they do not fill either.
        model::Board b = board;
        b.Place(model::ShapeOf(ShapeId::DominoLying), {0, 5}, 0);
        return b;
    }();
    ASSERT_FALSE(model::FirstFit(spoiled, model::ShapeOf(ShapeId::BarThreeLying)));

    model::Game game(model::Mode::Classic);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board.Filled({r, c}))
                game.RestoreCell({r, c}, CellStatus::Jewel, 0, 0, 0, model::BoardSource::SavedGame);
    game.SetScore(500);
    game.AddPiece({ShapeId::DominoLying, 1, 0});
    game.AddPiece({ShapeId::BarThreeLying, 2, 1});

    Solver solver(8);
    const model::Plan plan = solver.Best(game.GetPosition(), game.Tray());
    ASSERT_TRUE(plan.PlacesAll());
    // The bar stands second in the tray but has to come first in the plan.
    EXPECT_EQ(plan.moves[0].trayIndex, 1u);
    EXPECT_EQ(plan.moves[0].anchor, (CellPos{0, 5}));
    // The count is for the best order; with the domino first it would be 1.
    EXPECT_EQ(solver.MostPlaceable(game.GetPosition(), game.Tray()), 2);

    modeltest::ScriptedRandom random;
    const model::TurnResult first = game.Place(plan.moves[0].trayIndex, plan.moves[0].anchor, random);
    EXPECT_EQ(first.placement.lines.Count(), 2);
    // The second move comes from a new search on the game's present tray, because the indices of
    // the first plan refer to the tray before its first placement.
    const model::SolverMove second = solver.Best(game.GetPosition(), game.Tray()).moves[0];
    EXPECT_TRUE(game.Place(second.trayIndex, second.anchor, random).placed);
}

// With a count of 1 the bomb goes off after a placement that leaves it on the board. A piece at
// (2, 7) fills the eighth cell of row 2, and the clear removes the bomb before the countdown.
TEST(SolverTest, ABombAboutToGoOffIsDefusedRatherThanIgnored) {
    // Row 2 lacks one cell; the bomb on it goes off with the next placement unless row 2 clears.
    Position p(8);
    for (int c = 0; c < 7; ++c) p.board.Set({2, c}, CellStatus::Jewel, 0);
    p.board.SetStatus({2, 3}, CellStatus::Bomb);
    p.items.bombs.push_back({{2, 3}, 1});
    Solver solver(8);
    const std::vector<Piece> tray = {{ShapeId::Single, 0, 0}};
    const model::Plan plan = solver.Best(p, tray);
    ASSERT_EQ(plan.length, 1);
    EXPECT_EQ(plan.moves[0].anchor, (CellPos{2, 7}));
    EXPECT_GT(plan.value, Solver::kExplodedValue / 2);
}

// The same solver runs twice, so whatever it keeps from the first search must not change the
// second. The count of positions comes out equal, which means it starts anew with a search and
// does not add up.
TEST(SolverTest, SearchesAreRepeatableAndCountTheirPositions) {
    modeltest::SeededRandom random(3);
    const Position position = RandomPosition(random, 8, 35);
    const std::vector<Piece> tray = RandomTray(random, 3);
    Solver solver(8);
    const model::Plan a = solver.Best(position, tray);
    const uint64_t positions = solver.PositionsSearched();
    const model::Plan b = solver.Best(position, tray);
    EXPECT_GT(positions, 0u);
    EXPECT_EQ(solver.PositionsSearched(), positions);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.length, b.length);
    for (int m = 0; m < a.length; ++m)
        EXPECT_EQ(a.moves[static_cast<size_t>(m)].anchor, b.moves[static_cast<size_t>(m)].anchor);
    EXPECT_EQ(Solver(8).Best(position, {}).length, 0) << "an empty tray has nothing to place";
}

// Best takes the size from the position it is given: the solver made for 8 reports side 10
// afterwards and finds the same plan as the one made for 10.
TEST(SolverTest, APositionOfAnotherSizeIsSearchedOnItsOwnBoard) {
    modeltest::SeededRandom random(4);
    const Position big = RandomPosition(random, 10, 45);
    const std::vector<Piece> tray = RandomTray(random, 3);
    Solver made8(8), made10(10);
    const model::Plan plan = made8.Best(big, tray);
    const model::Plan expected = made10.Best(big, tray);
    EXPECT_EQ(made8.Side(), 10);
    EXPECT_EQ(plan.value, expected.value);
    ASSERT_EQ(plan.length, expected.length);
    for (int m = 0; m < plan.length; ++m)
        EXPECT_EQ(plan.moves[static_cast<size_t>(m)].anchor, expected.moves[static_cast<size_t>(m)].anchor);
    // This solver has searched nothing yet, so Value too has to go by the position's size and not
    // by the one given to the constructor.
    EXPECT_EQ(Solver(8).Value(big, Tally{0, 0, 0, 0, false}), made10.Value(big, Tally{0, 0, 0, 0, false}));
}

// Full but for a 2 x 2 hole in a corner: most trays of three cannot all be placed.
Position Cornered() {
    // The four lines through the hole each get a second gap: row 0 lacks (0, 5), row 1 lacks (1,
    // 6), column 0 lacks (5, 0) and column 1 lacks (6, 1). Filling the hole therefore completes
    // none of them.
    Position p(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (r > 1 || c > 1) p.board.Set({r, c}, CellStatus::Jewel, 0);
    // Keep rows and columns 0 and 1 from clearing whole.
    p.board.Empty({5, 0});
    p.board.Empty({0, 5});
    p.board.Empty({6, 1});
    p.board.Empty({1, 6});
    p.score = 800;
    return p;
}

TEST(FairDealTest, RedrawsUntilEveryPieceCanBePlaced) {
    const Position p = Cornered();
    Solver solver(8);
    // Counts the plain trays that cannot be placed whole. Without enough of them the deals below
    // could pass with hardly a redraw.
    int unfair = 0;
    modeltest::SeededRandom plain(11);
    for (int k = 0; k < 40; ++k) {
        std::vector<Piece> tray;
        model::DealInto(tray, p.score, 3, plain);
        unfair += solver.MostPlaceable(p, tray) < 3;
    }
    ASSERT_GT(unfair, 20) << "most plain trays should not fit this board";

    for (uint64_t seed = 1; seed <= 5; ++seed) {
        modeltest::SeededRandom random(seed);
        const model::FairDeal deal = model::DealFair(solver, p, random, 64);
        EXPECT_TRUE(deal.fair) << "seed " << seed;
        EXPECT_EQ(deal.placeable, 3);
        // The solver is asked again about the tray itself, so the count reported by the deal is
        // checked independently.
        EXPECT_EQ(solver.MostPlaceable(p, deal.tray), 3);
        // The draws are the plain deal's, tray after tray: replaying them ends on the same tray.
        modeltest::SeededRandom replay(seed);
        std::vector<Piece> last;
        // The number of trays includes the one that was kept, so the replay ends on it. The list
        // is emptied on each round to hold that last tray alone.
        for (int t = 0; t < deal.trays; ++t) {
            last.clear();
            model::DealInto(last, p.score, 3, replay);
        }
        EXPECT_EQ(last, deal.tray) << "seed " << seed;
        EXPECT_EQ(replay.Range(0, 1000000), random.Range(0, 1000000)) << "no draw beyond the trays";
    }
}

TEST(FairDealTest, AtTheBoundTheTrayThatPlacedMostIsKept) {
    // A full board takes nothing: every tray places zero, and the first one drawn is kept.
    Position full(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) full.board.Set({r, c}, CellStatus::Jewel, 0);
    full.score = 100;
    Solver solver(8);
    modeltest::SeededRandom random(5);
    // The copy is taken before the deal draws, so it yields the same numbers and can deal the
    // first tray again.
    modeltest::SeededRandom copy = random;
    // Six trays tie at zero pieces placed, and a tie does not replace the tray already kept.
    const model::FairDeal deal = model::DealFair(solver, full, random, 6);
    EXPECT_FALSE(deal.fair);
    EXPECT_EQ(deal.trays, 6);
    EXPECT_EQ(deal.placeable, 0);
    std::vector<Piece> first;
    model::DealInto(first, full.score, 3, copy);
    EXPECT_EQ(deal.tray, first);

    // With a bound of one the plain deal stands, fitting or not.
    const Position p = Cornered();
    modeltest::SeededRandom once(9), plain(9);
    // The bound counts trays and not redraws: one means a single deal, the same as DealInto gives
    // from that seed.
    const model::FairDeal single = model::DealFair(solver, p, once, 1);
    std::vector<Piece> expected;
    model::DealInto(expected, p.score, 3, plain);
    EXPECT_EQ(single.trays, 1);
    EXPECT_EQ(single.tray, expected);
}

// No bound is passed, so the default applies. The first tray already fits, and a fair tray ends
// the drawing at once.
TEST(FairDealTest, AnEmptyBoardTakesTheFirstTray) {
    const Position empty(10);
    Solver solver(10);
    modeltest::SeededRandom random(2), plain(2);
    const model::FairDeal deal = model::DealFair(solver, empty, random);
    std::vector<Piece> expected;
    model::DealInto(expected, 0, 3, plain);
    EXPECT_EQ(deal.trays, 1);
    EXPECT_EQ(deal.tray, expected);
    EXPECT_TRUE(deal.fair);
}

}  // namespace

namespace {

// The plans these positions got from the plain search, where every end of a sequence was valued from
// its whole board: the faster valuing of the last piece must find the very same ones (the same hint),
// ties included.
TEST(SolverTest, TheSamePlansAsTheWholeBoardValuationFound) {
    struct Move {
        size_t trayIndex;
        int row, col;
    };
    struct Case {
        int side, fill, length, planned;
        int64_t value;
        std::vector<Move> moves;
    };
    // The boards come in pairs, side 10 and side 8 with the same fill. Where two of three pieces
    // were placed the value is far below the rest, even below -26 and -46, so placing the whole
    // tray outranks points.
    const Case cases[] = {
        {10, 0, 3, 3, 241, {{2, 0, 0}, {0, 1, 0}, {1, 0, 2}}},
        {8, 0, 3, 3, 145, {{1, 0, 0}, {0, 0, 7}, {2, 0, 1}}},
        {10, 12, 3, 3, 154, {{2, 6, 0}, {0, 4, 0}, {1, 0, 0}}},
        {8, 12, 3, 3, 145, {{1, 3, 6}, {0, 4, 0}, {2, 4, 3}}},
        {10, 24, 3, 3, 66, {{2, 2, 9}, {0, 2, 0}, {1, 2, 4}}},
        {8, 24, 3, 3, 83, {{2, 4, 2}, {1, 4, 7}, {0, 6, 2}}},
        {10, 36, 3, 3, -26, {{0, 3, 8}, {1, 3, 2}, {2, 1, 1}}},
        {8, 36, 3, 3, 64, {{2, 6, 6}, {1, 4, 5}, {0, 7, 5}}},
        {10, 0, 3, 3, 235, {{0, 0, 3}, {1, 0, 0}, {2, 0, 7}}},
        {8, 0, 3, 3, 204, {{2, 3, 5}, {0, 0, 5}, {1, 5, 5}}},
        {10, 12, 3, 3, 137, {{1, 2, 0}, {0, 4, 0}, {2, 2, 1}}},
        {8, 12, 3, 3, 96, {{1, 3, 4}, {2, 2, 6}, {0, 2, 0}}},
        {10, 24, 2, 3, -1125899906842619, {{0, 0, 2}, {2, 2, 0}}},
        {8, 24, 3, 3, 92, {{1, 5, 5}, {0, 4, 3}, {2, 0, 4}}},
        {10, 36, 3, 3, -46, {{2, 8, 5}, {1, 4, 8}, {0, 8, 2}}},
        {8, 36, 2, 3, -1125899906842544, {{1, 1, 6}, {0, 4, 6}}},
    };
    // One source runs through the whole table, so a case depends on the draws of those before it.
    // A case put in between, moved or taken out changes the positions that follow.
    modeltest::SeededRandom random(11);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Position position = RandomPosition(random, c.side, c.fill);
        // The items are stripped after they were drawn, so the source stands where it would with
        // them. Cases 12 to 15 keep theirs.
        if (k < 12) {  // the jewels alone
            position.items = {};
            for (int r = 0; r < c.side; ++r)
                for (int col = 0; col < c.side; ++col)
                    if (position.board.Filled({r, col})) position.board.Set({r, col}, CellStatus::Jewel, 0);
        }
        const std::vector<Piece> tray = RandomTray(random, 3);
        Solver solver(c.side);
        const model::Plan plan = solver.Best(position, tray);
        // This check stops the test on a mismatch, because the loop below indexes the expected
        // moves up to the plan's length.
        ASSERT_EQ(plan.length, c.length) << "case " << k;
        EXPECT_EQ(plan.planned, c.planned) << "case " << k;
        EXPECT_EQ(plan.value, c.value) << "case " << k;
        // Index and anchor are compared move by move, so another plan of equal value fails here.
        // That pins down how the search breaks ties.
        for (int m = 0; m < plan.length; ++m) {
            const model::SolverMove& got = plan.moves[static_cast<size_t>(m)];
            const Move& want = c.moves[static_cast<size_t>(m)];
            EXPECT_EQ(got.trayIndex, want.trayIndex) << "case " << k << " move " << m;
            EXPECT_EQ(got.anchor, (CellPos{want.row, want.col})) << "case " << k << " move " << m;
        }
    }
}

}  // namespace
