// Recorded games: a game played by the rules, with its record, plays again from its seed and moves to
// the same score and board in every mode; a record that does not is refused with its reason.
#include <gtest/gtest.h>

#include <functional>

#include "Digest.h"
#include "RecordedGame.h"
#include "simple_player.h"

namespace {

using model::GameEnd;
using model::GameLog;
using model::GameSetup;
using model::Mode;

// One row of the table that the replay test walks: `name` goes into the failure trace, and `plan`
// is what `modeltest::PlayGame` plays from start to end.
struct PlayedCase {
    const char* name;
    modeltest::PlayPlan plan;
};

// Between them these games have to reach a watched continuation, a clock at zero, and a bomb or
// rocket left on the final board, because the replay test checks for all three after its loop.
// Values left out of a plan's braces, as in the first case, take the plan's defaults. Changing a
// seed can change which of those states the game reaches.
std::vector<PlayedCase> PlayedCases() {
    using model::RewardVideo;
    const model::DailyDate day{2024, 5, 1};
    return {
        {"classic", {GameSetup::Standard(Mode::Classic, 11)}},
        {"classic, continuation watched",
         {GameSetup::Standard(Mode::Classic, 12), RewardVideo::Ready, modeltest::OfferChoice::Watch}},
        {"classic, continuation declined",
         {GameSetup::Standard(Mode::Classic, 13), RewardVideo::Ready, modeltest::OfferChoice::Decline}},
        {"big", {GameSetup::Standard(Mode::Big, 14), RewardVideo::Ready, modeltest::OfferChoice::Watch}},
        {"timed", {GameSetup::Standard(Mode::Timed, 15), RewardVideo::Ready, modeltest::OfferChoice::Watch, 1}},
        {"timed, the clock runs out",
         {GameSetup::Standard(Mode::Timed, 16), RewardVideo::NotReady, modeltest::OfferChoice::Watch, 6}},
        {"bomb", {GameSetup::Standard(Mode::Bomb, 17), RewardVideo::Ready, modeltest::OfferChoice::Watch}},
        {"daily", {GameSetup::Daily(day), RewardVideo::Ready, modeltest::OfferChoice::Watch}},
        {"fair deal",
         {GameSetup::Standard(Mode::Classic, 18, model::DealChoice::Fair), RewardVideo::Ready,
          modeltest::OfferChoice::Watch}},
    };
}

TEST(RecordedGameTest, EveryModeReplaysToTheSameScoreAndBoard) {
    // Gathered over all the cases, since no single game has to show every one of these.
    bool sawContinuation = false, sawTimeUp = false, sawExplosionOrItems = false;
    for (const PlayedCase& c : PlayedCases()) {
        SCOPED_TRACE(c.name);
        const model::RecordedGame played = modeltest::PlayGame(c.plan);
        // The log below is taken with `GameEnd::Over`, so the game must really have ended. A
        // failed ASSERT leaves the whole test, not just this case.
        ASSERT_EQ(played.GetGame().GetPhase(), model::Phase::Over);
        ASSERT_GT(played.Moves().size(), 10u);
        const GameLog log = played.Log(GameEnd::Over, 123456);
        EXPECT_EQ(log.score, played.GetGame().Score());

        // A replay yields either a game or, in `refused`, the reason there is none, so `game` is
        // tested before it is dereferenced and the reason is printed when it is empty.
        const model::Replayed again = model::ReplayLog(log);
        ASSERT_TRUE(again.game) << again.refused;
        // Position, tray and tally are compared one by one ahead of the whole log, so that a
        // failure shows which part came out differently.
        EXPECT_EQ(again.game->GetGame().GetPosition(), played.GetGame().GetPosition());
        EXPECT_EQ(again.game->GetGame().Tray(), played.GetGame().Tray());
        EXPECT_EQ(again.game->Tally().lines, played.Tally().lines);
        EXPECT_EQ(again.game->Tally().longestRun, played.Tally().longestRun);
        // The replayed game must write the same record again. It gets the same end and the same
        // time as the first log, or the two could differ for that reason alone.
        EXPECT_EQ(again.game->Log(GameEnd::Over, 123456), log);

        // The continuation is optional in a log, so its presence is tested before its answer is
        // read.
        sawContinuation =
            sawContinuation || (log.continuation && log.continuation->answer == model::OfferAnswer::Watched);
        sawTimeUp = sawTimeUp || played.GetGame().Clock().SecondsLeft() == 0;
        // Only the final position is looked at: a bomb or rocket that was cleared during play does
        // not count here.
        sawExplosionOrItems = sawExplosionOrItems || !played.GetGame().GetPosition().items.bombs.empty() ||
                              !played.GetGame().GetPosition().items.rockets.empty();
    }
    // These keep the table of cases useful. If a change to the rules or the player means that no
    // game reaches one of these states, the test fails instead of passing without having covered
    // it.
    EXPECT_TRUE(sawContinuation);
    EXPECT_TRUE(sawTimeUp);
    EXPECT_TRUE(sawExplosionOrItems);
}

TEST(RecordedGameTest, TheFairDealAndTheDayDealOtherwiseThanTheStream) {
    // The return type is deduced by value, so the tray is copied out before the temporary
    // `RecordedGame` is destroyed.
    const auto firstTray = [](const GameSetup& setup) { return model::RecordedGame(setup).GetGame().Tray(); };
    EXPECT_NE(firstTray(GameSetup::Daily({2024, 5, 1})), firstTray(GameSetup::Standard(Mode::Classic, 0)));
    // On an empty board the first fair tray is the first tray drawn.
    EXPECT_EQ(firstTray(GameSetup::Standard(Mode::Classic, 5, model::DealChoice::Fair)),
              firstTray(GameSetup::Standard(Mode::Classic, 5)));
}

// Three refusals run one after another on the same game, and the list of moves is checked after
// all of them, so a trace left by any one would show.
TEST(RecordedGameTest, NothingIsRecordedForAMoveTheRulesRefuse) {
    model::RecordedGame game(GameSetup::Standard(Mode::Classic, 3));
    const model::Piece piece = game.GetGame().Tray()[0];
    // The next shape, wrapping at the end, is a valid id that surely differs from the piece's own:
    // with 14 shapes, index 13 gives (13 + 1) % 14 = 0.
    const int other = (model::Index(piece.shape) + 1) % model::kShapeCount;
    // Slot and shape name a piece together. The slot is right and the shape wrong, so neither
    // placing nor the lookup may find a piece, even if another slot holds that shape.
    EXPECT_FALSE(game.Place(piece.slot, static_cast<model::ShapeId>(other), {0, 0}, 10).placed ||
                 game.TrayIndexOf(piece.slot, static_cast<model::ShapeId>(other)));
    // Rows and columns of the classic board run from 0 to 7, so an anchor at (8, 8) is off the
    // board for whatever shape was dealt.
    EXPECT_FALSE(game.Place(piece.slot, piece.shape, {8, 8}, 10).placed);
    EXPECT_FALSE(game.Jam(model::RewardVideo::Ready)) << "pieces fit: no jam";
    EXPECT_TRUE(game.Moves().empty());
    game.Tick();
    EXPECT_EQ(game.Ticks(), 0) << "the classic mode has no clock";
}

// One way to damage a record, and the reason it is refused for.
struct Damage {
    const char* name;
    // Changes the log in place; it is handed a copy of the good record, so the damages do not add
    // up.
    std::function<void(GameLog&)> apply;
    // Only a part of the message, searched for within it, so numbers that depend on the game
    // played can be left out.
    const char* reason;
};

// Each row breaks one thing in a record known to be good. Moves are numbered from 1 in the
// messages but from 0 in the vector, so damage to `moves[4]` is reported as move 5.
TEST(ReplayLogTest, ARecordThatDoesNotReplayIsRefusedWithItsReason) {
    // A timed game with a watched continuation gives one record that has both clock ticks and a
    // continuation, and the damages below need both.
    modeltest::PlayPlan plan{GameSetup::Standard(Mode::Timed, 21), model::RewardVideo::Ready,
                             modeltest::OfferChoice::Watch, 1};
    const model::RecordedGame played = modeltest::PlayGame(plan);
    const GameLog good = played.Log(GameEnd::Over, 99000);
    // The damages rely on these four checks: they dereference the continuation, turn a watched
    // answer into a declined one, index moves up to 10, and take one from the ticks of `moves[9]`,
    // which must stay at zero or above for the clock simply to go back.
    ASSERT_TRUE(good.continuation);
    ASSERT_EQ(good.continuation->answer, model::OfferAnswer::Watched);
    ASSERT_GT(good.moves.size(), 20u);
    ASSERT_GT(good.moves[9].ticks, 0);

    const Damage damages[] = {
        {"score", [](GameLog& l) { ++l.score; }, "the record says a score of"},
        {"board", [](GameLog& l) { l.digest ^= 1; }, "the board the record ends on is not the one the rules reach"},
        {"shape not in the tray",
         [](GameLog& l) { l.moves[4].shape = static_cast<model::ShapeId>((model::Index(l.moves[4].shape) + 1) % 14); },
         "move 5: no piece of shape"},
        {"slot not in the tray", [](GameLog& l) { l.moves[4].slot = 7; }, "move 5: no piece of shape"},
        {"off the board",
         [](GameLog& l) {
             // Row 8 is the first row above a board whose rows run from 0 to 7. On the first move
             // the board cannot be blamed for the refusal, only the position.
             l.moves[0].cell = {8, 0};
         },
         "move 1: the piece does not fit at (8, 0)"},
        {"on a filled cell", [](GameLog& l) { l.moves[1].cell = l.moves[0].cell; },
         "move 2: the piece does not fit at"},
        {"time goes back", [](GameLog& l) { l.moves[6].ms = l.moves[5].ms - 1; }, "move 7: its time is before"},
        {"clock goes back", [](GameLog& l) { l.moves[10].ticks = l.moves[9].ticks - 1; },
         "move 11: the clock goes back"},
        {"clock beyond the end", [](GameLog& l) { l.moves[3].ticks = 100000; },
         "move 4: the clock runs when the game is over"},
        {"a move after the end", [](GameLog& l) { l.moves.push_back(l.moves.back()); }, "comes when the game is over"},
        {"ends elsewhere", [](GameLog& l) { l.end = GameEnd::Unfinished; },
         "the record ends in another state: the game is over"},
        {"continuation declined instead", [](GameLog& l) { l.continuation->answer = model::OfferAnswer::Declined; },
         "when the game is over"},
        {"continuation elsewhere", [](GameLog& l) { l.continuation->afterMove -= 1; }, "is not offered by the rules"},
        {"continuation beyond the moves", [](GameLog& l) { l.continuation->afterMove = 100000; },
         "the continuation is offered after move 100000, which the record does not have"},
        {"continuation corner", [](GameLog& l) { l.continuation->corner.row += 1; },
         "the continuation clears the square at"},
        {"no continuation", [](GameLog& l) { l.continuation.reset(); }, "when the game is over"},
        {"another seed", [](GameLog& l) { l.setup.seed += 1; }, "move "},
        {"another mode", [](GameLog& l) { l.setup.mode = Mode::Classic; }, "the clock runs in a mode without a clock"},
        {"a daily game of another seed",
         [](GameLog& l) {
             // The seed 21 and the timed mode both stay as they were, and the reason expected is
             // the one about the mode.
             l.setup.daily = model::DailyDate{2024, 5, 1};
         },
         "a daily game is played on the classic rules"},
        {"end time before the last move", [](GameLog& l) { l.ms = 0; }, "the game's time ends before its last move"},
    };
    for (const Damage& d : damages) {
        GameLog log = good;
        d.apply(log);
        const model::Replayed result = model::ReplayLog(log);
        EXPECT_FALSE(result.game) << d.name;
        // The damage's name and the full message are printed on failure, because the loop sets no
        // trace.
        EXPECT_NE(result.refused.find(d.reason), std::string::npos) << d.name << ": " << result.refused;
    }
    // The undamaged record still replays, so the refusals above come from the damage and not from
    // the record itself.
    EXPECT_TRUE(model::ReplayLog(good).game);
}

TEST(ReplayLogTest, ADailyRecordMustBeTheDaysGame) {
    const model::DailyDate day{2024, 5, 1};
    // A daily game with no moves is enough, as the rules tested here concern the setup. With no
    // move before it, an end time of 0 is accepted.
    GameLog log = model::RecordedGame(GameSetup::Daily(day)).Log(GameEnd::Abandoned, 0);
    ASSERT_TRUE(model::ReplayLog(log).game);
    GameLog seeded = log;
    // Each copy breaks a single rule and keeps the rest of the day's setup, so the whole message
    // can be compared.
    seeded.setup.seed = 7;
    EXPECT_EQ(model::ReplayLog(seeded).refused, "a daily game's seed is its day's");
    GameLog fair = log;
    fair.setup.deal = model::DealChoice::Fair;
    EXPECT_EQ(model::ReplayLog(fair).refused, "a daily game never uses the fair deal");
}

TEST(ReplayLogTest, AnUnfinishedRecordRebuildsTheGameToGoOnWith) {
    modeltest::PlayPlan plan{GameSetup::Standard(Mode::Bomb, 5)};
    // The move limit stops the player while the game is still running; the phase check below
    // confirms that it did not end earlier.
    plan.maxMoves = 12;
    model::RecordedGame played = modeltest::PlayGame(plan);
    ASSERT_EQ(played.GetGame().GetPhase(), model::Phase::Playing);
    // Noted before the log is taken, so that the count has to travel through the record to reach
    // the resumed game.
    played.NoteHint();
    model::Replayed resumed = model::ReplayLog(played.Log(GameEnd::Unfinished, 30000));
    ASSERT_TRUE(resumed.game) << resumed.refused;
    EXPECT_EQ(resumed.game->Hints(), 1);
    // In bomb mode this count decides when a bomb is added, so a wrong value could go unnoticed
    // for several moves.
    EXPECT_EQ(resumed.game->GetGame().CountStep(), played.GetGame().CountStep());
    // Both go on exactly alike: the rules stream was rebuilt where it stood.
    for (int k = 0; k < 20 && played.GetGame().GetPhase() == model::Phase::Playing; ++k) {
        const model::Piece piece = played.GetGame().Tray()[0];
        const auto anchor = model::FirstFit(played.GetGame().GetBoard(), model::ShapeOf(piece.shape));
        // Only the first piece in the tray is tried. When it has no place the loop just stops,
        // without handling a jam.
        if (!anchor) break;
        // The move is chosen from `played` and made in both games, at times later than the 30000
        // the record ended with and rising by one.
        played.Place(piece.slot, piece.shape, *anchor, 31000 + k);
        resumed.game->Place(piece.slot, piece.shape, *anchor, 31000 + k);
        // Compared after every move, so a failure points at the first turn that differs. New trays
        // and items come from random draws, so a stream even one draw out of step would show up
        // here.
        ASSERT_EQ(resumed.game->GetGame().GetPosition(), played.GetGame().GetPosition());
        ASSERT_EQ(resumed.game->GetGame().Tray(), played.GetGame().Tray());
    }
}

}  // namespace
