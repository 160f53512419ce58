// A whole turn in its fixed order, the end test, jams and the continuation, and the timed mode's clock.
#include <string>

#include <gtest/gtest.h>

#include "Game.h"
#include "Tutorial.h"
#include "model_test_util.h"

namespace {

using model::CellPos;
using model::CellStatus;
using model::Game;
using model::Mode;
using model::Phase;
using model::Piece;
using model::ShapeId;
using modeltest::ScriptedRandom;

// A game whose board is `rows` (top first) with the given tray.
Game MakeGame(Mode mode, const std::vector<std::string>& rows, const std::vector<Piece>& tray, int score = 100) {
    Game game(mode);
    const model::Board b = modeltest::BoardFrom(rows);
    // Every filled cell comes back as a plain jewel of colour 1. Tests then restore single cells
    // again to turn them into items; the numbers after the colour are a bomb's moves left and a
    // time bonus's seconds.
    for (int r = 0; r < b.Side(); ++r)
        for (int c = 0; c < b.Side(); ++c)
            if (b.Filled({r, c})) game.RestoreCell({r, c}, CellStatus::Jewel, 1, 0, 0, model::BoardSource::SavedGame);
    // Pieces are added in order, so a piece's place in `tray` is the index that `Game::Place`
    // takes.
    for (const Piece& p : tray) game.AddPiece(p);
    game.SetScore(score);
    return game;
}

// The last string is row 0, so the one gap is at (0, 7) and a single placed there clears the row.
const std::vector<std::string> kRowZeroAlmostFull = {
    "........", "........", "........", "........", "........", "........", "........", "#######.",
};

TEST(TurnTest, AClearingPlacementDrawsNoItemsAndDefusesBeforeTheCountdown) {
    // The second piece keeps the tray from running empty. Otherwise a new tray would be dealt, and
    // its draws would spoil the check that none were made.
    Game game = MakeGame(Mode::Bomb, kRowZeroAlmostFull, {{ShapeId::Single, 0, 0}, {ShapeId::Single, 0, 1}});
    // Replaces the jewel at (0, 3) with a bomb that has one move left: it would go off this turn
    // if the countdown came before the clearing.
    game.RestoreCell({0, 3}, CellStatus::Bomb, 2, 1, 0, model::BoardSource::SavedGame);
    ScriptedRandom random;
    const model::TurnResult turn = game.Place(0, {0, 7}, random);
    ASSERT_TRUE(turn.placed);
    // One point for the single tile and 72 for one line; with the starting 100 the score becomes
    // 173.
    EXPECT_EQ(turn.placement.points, 1 + 72);
    EXPECT_FALSE(turn.exploded) << "the bomb at one move was on the cleared row";
    EXPECT_TRUE(random.calls.empty());
    EXPECT_EQ(game.Score(), 173);
    EXPECT_EQ(game.GetPhase(), Phase::Playing);
}

// Fixes the order within a turn: full lines are cleared, then the remaining bombs count down, and
// only then do rockets sweep. The bomb at (4, 3) is not on the cleared row, so it reaches zero
// before the rocket from (0, 3) gets to it.
TEST(TurnTest, ABombInARocketsPathStillCountsDownFirst) {
    // Row 0 clears and sets off its rocket; the rocket's column holds a bomb at one move.
    Game game =
        MakeGame(Mode::Bomb,
                 {"........", "........", "........", "...#....", "........", "........", "........", "#######."},
                 {{ShapeId::Single, 0, 0}, {ShapeId::Single, 0, 1}});
    game.RestoreCell({0, 3}, CellStatus::Rocket, 1, 0, 0, model::BoardSource::SavedGame);
    game.RestoreCell({4, 3}, CellStatus::Bomb, 1, 1, 0, model::BoardSource::SavedGame);
    ScriptedRandom random;
    const model::TurnResult turn = game.Place(0, {0, 7}, random);
    EXPECT_EQ(turn.exploded, (CellPos{4, 3}));
    EXPECT_EQ(turn.rockets.launched, (std::vector<CellPos>{{0, 3}}));
    EXPECT_EQ(game.GetPhase(), Phase::Over);
    EXPECT_FALSE(game.GetBoard().Filled({4, 3})) << "the sweep still happens";
}

// The exact list of draws matters as much as the outcome. A recorded game is replayed from its
// seed, so an extra, missing or reordered draw would change everything drawn after it.
TEST(TurnTest, AQuietPlacementDrawsBombThenRocketsThenTimeBonusesByMode) {
    struct Case {
        Mode mode;
        std::vector<std::pair<int, int>> ranges;
    };
    // Bomb mode with the counter at five: the bomb's search finds (0, 0) at once; rocket and bonus rolls
    // of 999 miss.
    const Case cases[] = {
        {Mode::Classic, {{1, 1000}}},
        {Mode::Big, {{1, 1000}}},
        {Mode::Timed, {{1, 1000}, {1, 1000}}},
        {Mode::Bomb, {{0, 8}, {0, 8}, {1, 1000}}},
    };
    for (const Case& c : cases) {
        Game game(c.mode);
        // The scripted search lands on (0, 0), so a jewel has to stand there to take the bomb.
        game.RestoreCell({0, 0}, CellStatus::Jewel, 1, 0, 0, model::BoardSource::SavedGame);
        game.AddPiece({ShapeId::Single, 0, 0});
        // A piece is left over after the move, so no draws for a new tray get mixed in with those
        // for items.
        game.AddPiece({ShapeId::Single, 0, 1});
        // Set in every mode, to show that only bomb mode answers a count of five with a bomb.
        game.SetCountStep(5);
        const bool bombMode = c.mode == Mode::Bomb;
        // In bomb mode the two zeros are the row and column of the bomb's cell, and the 999 after
        // them is the rocket roll.
        ScriptedRandom random{bombMode ? std::vector<int>{0, 0, 999, 999} : std::vector<int>{999, 999}};
        const model::TurnResult turn = game.Place(0, {5, 5}, random);
        ASSERT_TRUE(turn.placed);
        EXPECT_EQ(random.calls, c.ranges) << static_cast<int>(c.mode);
        EXPECT_EQ(turn.bombAdded, bombMode);
        EXPECT_EQ(turn.placement.points, 1);
    }
}

TEST(TurnTest, TheLastPieceBringsThreeDealtByTheScoreAfterIt) {
    // The square's four tiles take the score from 2996 to 3000 without clearing a line. Dealt by
    // the score before the move, the shape range would have been 12 instead of 14.
    Game game = MakeGame(Mode::Classic, kRowZeroAlmostFull, {{ShapeId::Square, 3, 1}}, 2996);
    ScriptedRandom random{{999, 13, 4, 0, 1, 12, 2}};
    const model::TurnResult turn = game.Place(0, {4, 4}, random);
    ASSERT_TRUE(turn.dealt);
    EXPECT_EQ(game.Score(), 3000);
    // The rocket roll, then three pieces from all 14 shapes: 3000 deals the big square.
    const std::vector<std::pair<int, int>> ranges = {{1, 1000}, {0, 14}, {0, 6}, {0, 14}, {0, 6}, {0, 14}, {0, 6}};
    EXPECT_EQ(random.calls, ranges);
    const std::vector<Piece> tray = {{ShapeId::BigSquare, 4, 0}, {ShapeId::Single, 1, 1}, {ShapeId::BigCorner, 2, 2}};
    EXPECT_EQ(game.Tray(), tray);
    // The fit check runs after the deal, so it counts the three new pieces and not the tray the
    // turn began with.
    EXPECT_EQ(turn.check.fitting, 3);
}

// A refused turn must leave no trace: no draw from the random stream and the piece still in the
// tray. The lying bar at column 5 would need column 8.
TEST(TurnTest, NoTurnOnAPieceThatDoesNotFitOrWhenNotPlaying) {
    Game game = MakeGame(Mode::Classic, kRowZeroAlmostFull, {{ShapeId::BarFourLying, 0, 0}});
    ScriptedRandom random;
    EXPECT_FALSE(game.Place(0, {0, 5}, random).placed);
    EXPECT_FALSE(game.Place(1, {3, 0}, random).placed) << "no such tray index";
    EXPECT_FALSE(game.Place(0, {0, -1}, random).placed);
    EXPECT_TRUE(random.calls.empty());
    EXPECT_EQ(game.Tray().size(), 1u);
}

TEST(TurnTest, TheTutorialScoresNothingAndBringsNoTray) {
    Game game = MakeGame(Mode::Classic, kRowZeroAlmostFull, {{ShapeId::Single, 0, 0}}, 0);
    ScriptedRandom random;
    // The line is still found and cleared; these options only hold back the points and the new
    // tray, which an emptied tray would otherwise bring.
    const auto turn = game.Place(0, {0, 7}, random, {model::Points::NotCounted, model::Refill::None});
    EXPECT_EQ(turn.placement.lines.Count(), 1);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_TRUE(game.Tray().empty());
    EXPECT_FALSE(turn.dealt);
    EXPECT_EQ(model::TutorialAnchor(0), (CellPos{5, 3}));
    EXPECT_EQ(model::TutorialAnchor(1), (CellPos{6, 5}));
    EXPECT_EQ(model::TutorialAnchor(2), (CellPos{5, 4}));
    // Anchors exist for steps 0 to 2; after that there is none.
    EXPECT_FALSE(model::TutorialAnchor(3));
}

// The hint is given only when exactly one piece fits and it fits at exactly one anchor. The gap is
// (1, 6) and (1, 7): a lying domino fits only at (1, 6), but a single fits in either cell and so
// gets no hint.
TEST(EndTestTest, FittingPiecesAndTheSinglePlacementHint) {
    const std::vector<std::string> oneGap = {
        "########", "########", "########", "########", "########", "########", "######..", "########",
    };
    struct Case {
        const char* what;
        std::vector<Piece> tray;
        int fitting;
        std::optional<CellPos> unique;
    };
    const Case cases[] = {
        {"a domino fits only in the gap", {{ShapeId::DominoLying, 0, 0}, {ShapeId::Square, 0, 1}}, 1, CellPos{1, 6}},
        {"a single fits at two anchors", {{ShapeId::Single, 0, 0}, {ShapeId::Square, 0, 1}}, 1, std::nullopt},
        {"two pieces fit", {{ShapeId::Single, 0, 0}, {ShapeId::DominoLying, 0, 1}}, 2, std::nullopt},
        {"nothing fits", {{ShapeId::DominoStanding, 0, 0}}, 0, std::nullopt},
    };
    const model::Board board = modeltest::BoardFrom(oneGap);
    for (const Case& c : cases) {
        const model::FitCheck check = model::CheckTray(board, c.tray);
        EXPECT_EQ(check.fitting, c.fitting) << c.what;
        EXPECT_EQ(check.uniqueAnchor, c.unique) << c.what;
    }
}

TEST(JamTest, Responses) {
    using model::JamResponse;
    using model::RewardVideo;
    struct Case {
        int score;
        bool used;
        RewardVideo video;
        JamResponse response;
    };
    // An offer needs a score above zero, a continuation not yet used and a video that is ready.
    // The last two rows each take away one condition from the row that gets the offer.
    const Case cases[] = {
        {0, false, RewardVideo::Ready, JamResponse::GameOver},
        {-3, true, RewardVideo::NotReady, JamResponse::GameOver},
        {10, false, RewardVideo::Ready, JamResponse::OfferContinuation},
        {10, true, RewardVideo::Ready, JamResponse::GameOver},
        {10, false, RewardVideo::NotReady, JamResponse::GameOver},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::RespondToJam(c.score, c.used, c.video), c.response) << c.score << " " << c.used;
}

TEST(JamTest, AJamAtZeroEndsTheGameWithoutDealingMore) {
    // The text fills just (0, 0), so the big square would still fit. `Game::Jam` acts on the score
    // and the offer without testing the fit itself, unlike `RecordedGame::Jam`, which refuses
    // while pieces fit.
    Game game = MakeGame(Mode::Classic, {"#"}, {{ShapeId::BigSquare, 0, 0}}, 0);
    EXPECT_EQ(game.Jam(model::RewardVideo::Ready), model::JamResponse::GameOver);
    EXPECT_EQ(game.Tray().size(), 1u);
    EXPECT_EQ(game.GetPhase(), Phase::Over);
}

TEST(JamTest, TheContinuationIsOfferedOnceAndClearsTheSquare) {
    const std::vector<std::string> full(8, "########");
    Game game = MakeGame(Mode::Classic, full, {{ShapeId::Single, 0, 0}}, 40);
    // Meant for the corner draw alone. The refused `Place` gets the same source, and had it drawn
    // anything the corner would not come out as (2, 1).
    ScriptedRandom random{{2, 1}};
    EXPECT_EQ(game.Jam(model::RewardVideo::Ready), model::JamResponse::OfferContinuation);
    EXPECT_EQ(game.GetPhase(), Phase::OfferShown);
    EXPECT_FALSE(game.Place(0, {0, 0}, random).placed) << "no play while the offer is open";
    const CellPos corner = model::DrawContinuationCorner(8, random);
    EXPECT_EQ(corner, (CellPos{2, 1}));
    const model::ContinueResult cont = game.Continue(corner);
    // The cleared square is five by five: from corner (2, 1) it takes rows 2 to 6 and columns 1 to
    // 5. None of it scores, so the score stays at 40.
    EXPECT_EQ(cont.cleared.cleared.size(), 25u);
    EXPECT_EQ(cont.check.fitting, 1);
    EXPECT_EQ(game.GetPhase(), Phase::Playing);
    EXPECT_EQ(game.Score(), 40);
    EXPECT_TRUE(game.ContinuationUsed());
    // The score and the video would still allow an offer; only the used continuation ends the game
    // this time.
    EXPECT_EQ(game.Jam(model::RewardVideo::Ready), model::JamResponse::GameOver);
    EXPECT_EQ(game.GetPhase(), Phase::Over);

    Game refused = MakeGame(Mode::Classic, full, {{ShapeId::Single, 0, 0}}, 40);
    // The offer has to be open before it can be declined, so the jam comes first.
    refused.Jam(model::RewardVideo::Ready);
    refused.Decline();
    EXPECT_EQ(refused.GetPhase(), Phase::Over);
    EXPECT_EQ(refused.Continue({0, 0}).cleared.cleared.size(), 0u) << "no continuation after the end";
}

// A clock set to 2 ends the game on the third tick, since zero is still a second of play. The
// bonus goes 5, 4, 3 with the two counted ticks and stays at 3 on the tick that ends the game.
TEST(ClockTest, TicksDownTheClockAndTheBonusesAndEndsAfterZero) {
    Game game(Mode::Timed);
    game.SetClock(model::Countdown(2));
    game.RestoreCell({0, 0}, CellStatus::TimeBonus, 1, 0, 5, model::BoardSource::SavedGame);
    EXPECT_EQ(game.Tick().tick, model::ClockTick::Counted);
    EXPECT_EQ(game.GetPosition().items.timeBonuses[0].seconds, 4);
    EXPECT_EQ(game.Tick().tick, model::ClockTick::Counted);
    EXPECT_EQ(game.Clock().SecondsLeft(), 0);
    EXPECT_EQ(game.GetPhase(), Phase::Playing) << "zero is shown for a second";
    EXPECT_EQ(game.Tick().tick, model::ClockTick::TimeUp);
    EXPECT_EQ(game.GetPhase(), Phase::Over);
    EXPECT_EQ(game.GetPosition().items.timeBonuses[0].seconds, 3) << "no countdown at the end";
    EXPECT_EQ(Game(Mode::Classic).Tick().tick, model::ClockTick::Counted) << "other modes have no clock";
}

TEST(ClockTest, CollectedTimeIsCappedAndLostWhenTheTurnJams) {
    const std::vector<std::string> rows = {
        "........", "........", "........", "........", "........", "........", "........", "#######.",
    };
    Game game = MakeGame(Mode::Timed, rows, {{ShapeId::Single, 0, 0}, {ShapeId::Single, 0, 1}});
    game.RestoreCell({0, 2}, CellStatus::TimeBonus, 1, 0, 9, model::BoardSource::SavedGame);
    game.SetClock(model::Countdown(115));
    ScriptedRandom random;
    EXPECT_EQ(game.Place(0, {0, 7}, random).placement.secondsCollected, 9);
    // 115 + 9 would be 124, but the clock holds at most 120.
    EXPECT_EQ(game.Clock().SecondsLeft(), 120);

    // The same clear, but afterwards nothing fits: the time never reaches the clock.
    Game jammed =
        MakeGame(Mode::Timed,
                 {"########", "########", "########", "########", "########", "########", "########", "#######."},
                 {{ShapeId::Single, 0, 0}, {ShapeId::BigSquare, 0, 1}});
    // Placing at (0, 7) clears row 0 and column 7, which leaves an empty strip one cell wide where
    // the remaining big square cannot fit.
    jammed.RestoreCell({0, 2}, CellStatus::TimeBonus, 1, 0, 9, model::BoardSource::SavedGame);
    jammed.SetClock(model::Countdown(50));
    const auto turn = jammed.Place(0, {0, 7}, random);
    EXPECT_EQ(turn.placement.secondsCollected, 9);
    EXPECT_EQ(turn.check.fitting, 0);
    // The seconds are reported as collected, yet the clock stays at 50, because they are added
    // only if the tray still has a piece that fits.
    EXPECT_EQ(jammed.Clock().SecondsLeft(), 50);
}

// All three items are restored in each case. Rockets come back in every mode shown, bombs only in
// bomb mode, and time bonuses only in a timed saved game, not on a help board.
TEST(RestoreTest, ItemsComeBackOnlyInTheirModes) {
    struct Case {
        Mode mode;
        model::BoardSource source;
        size_t bombs, bonuses, rockets;
    };
    const Case cases[] = {
        {Mode::Classic, model::BoardSource::SavedGame, 0, 0, 1},
        {Mode::Bomb, model::BoardSource::HelpBoard, 1, 0, 1},
        {Mode::Timed, model::BoardSource::SavedGame, 0, 1, 1},
        {Mode::Timed, model::BoardSource::HelpBoard, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Game game(c.mode);
        game.RestoreCell({0, 0}, CellStatus::Bomb, 1, 3, 0, c.source);
        game.RestoreCell({0, 1}, CellStatus::TimeBonus, 1, 0, 6, c.source);
        game.RestoreCell({0, 2}, CellStatus::Rocket, 1, 0, 0, c.source);
        const model::Items& items = game.GetPosition().items;
        EXPECT_EQ(items.bombs.size(), c.bombs);
        EXPECT_EQ(items.timeBonuses.size(), c.bonuses);
        EXPECT_EQ(items.rockets.size(), c.rockets);
        // The cell's status and the item lists are kept apart: in classic mode the cell still
        // reads as a bomb, but no bomb is listed to count down.
        EXPECT_EQ(game.GetBoard().Status({0, 0}), CellStatus::Bomb) << "the cell keeps its code in any mode";
    }
    EXPECT_EQ(Game(Mode::Big).GetBoard().Side(), 10);
    // Mode ids have gaps, so an id that belongs to no mode, such as 7, gives an empty result.
    EXPECT_EQ(model::ModeFromId(9), Mode::Timed);
    EXPECT_FALSE(model::ModeFromId(7));
}

TEST(ModeTable, EachModeHasItsOwnTitlePicture) {
    struct Row {
        Mode mode;
        std::string title;
    };
    const Row rows[] = {{Mode::Classic, "mode_title_8"},
                        {Mode::Big, "mode_title_10"},
                        {Mode::Timed, "mode_title_time"},
                        {Mode::Bomb, "mode_title_bomb"}};
    for (const Row& row : rows) EXPECT_EQ(model::RulesOf(row.mode).titleArt, row.title) << static_cast<int>(row.mode);
}

}  // namespace
