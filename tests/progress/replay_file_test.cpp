// Replay files: every mode's game written, read back and played again to the same score and board;
// files that are damaged, cut off, of another version or out of range refused with their reason.
#include <functional>

#include "Scripts/progress/Replay.h"
#include "Scripts/progress/UtcTime.h"
#include "progress_fixture.h"

namespace {

using progresstest::kMay1;
using progresstest::PlayReplay;

// Checks the two conversions a replay file rests on, moments to UTC text and recorded games to
// JSON text, in both directions. A game from PlayReplay goes through ReplayToText, and ParseReplay
// reads its fields back without playing it. CheckReplay then plays the logged moves and holds the
// result against the recorded score, while CheckReplayText and CheckReplayFile do reading and
// playing in one call. A refusal shows as an empty result with a reason, and the tests pin the
// wording of those reasons.
TEST(UtcTimeTest, MomentsRoundTripAndBadOnesAreRefused) {
    // The offset is 13 h (46800000 ms) + 45 min (2700000 ms) + 2123 ms, which gives 13:45:02.123
    // on the day that starts at kMay1.
    EXPECT_EQ(progress::IsoUtc(kMay1 + 49502123), "2024-05-01T13:45:02.123Z");
    EXPECT_EQ(progress::FileStamp(kMay1 + 49502123), "20240501-134502123");
    EXPECT_EQ(progress::ParseIsoUtc("2024-05-01T13:45:02.123Z").ms, kMay1 + 49502123);
    // Both limits are inclusive: the first and the last millisecond of the accepted range still
    // parse.
    EXPECT_EQ(progress::ParseIsoUtc("2000-01-01T00:00:00.000Z").ms, progress::kEarliestMs);
    EXPECT_EQ(progress::ParseIsoUtc("9999-12-31T23:59:59.999Z").ms, progress::kLatestMs);
    // Each text is wrong in one place: hour 24, minute 60, a space for the T, no milliseconds, a
    // day February lacks, and a letter among the milliseconds.
    for (const char* bad : {"2024-05-01T24:00:00.000Z", "2024-05-01T13:60:02.123Z", "2024-05-01 13:45:02.123Z",
                            "2024-05-01T13:45:02Z", "2024-02-30T13:45:02.123Z", "2024-05-01T13:45:02.1a3Z"})
        EXPECT_FALSE(progress::ParseIsoUtc(bad).ms) << bad;
    EXPECT_EQ(progress::ParseIsoUtc("2024-02-30T13:45:02.123Z").reason, "2024-02-30 is not a day of the calendar");
}

TEST(ReplayFileTest, EveryModesGameReadsBackAndReplaysToItsScoreAndBoard) {
    using model::GameSetup;
    using model::Mode;
    // Between them the plans cover all three kinds of extra data a record can carry: a daily date,
    // a fair deal, and an offer that was watched or declined.
    const modeltest::PlayPlan plans[] = {
        {GameSetup::Standard(Mode::Classic, 101), model::RewardVideo::Ready, modeltest::OfferChoice::Watch},
        {GameSetup::Standard(Mode::Big, 102), model::RewardVideo::Ready, modeltest::OfferChoice::Decline},
        {GameSetup::Standard(Mode::Timed, 103), model::RewardVideo::Ready, modeltest::OfferChoice::Watch, 2},
        {GameSetup::Standard(Mode::Bomb, 104), model::RewardVideo::Ready, modeltest::OfferChoice::Watch},
        {GameSetup::Daily({2024, 5, 1}), model::RewardVideo::Ready, modeltest::OfferChoice::Watch},
        {GameSetup::Standard(Mode::Classic, 105, model::DealChoice::Fair)},
    };
    for (const modeltest::PlayPlan& plan : plans) {
        progresstest::Played played = PlayReplay(plan, kMay1 + 1234);
        // PlayReplay sets neither the hints nor the sequence, so both get distinctive values here.
        // A writer or reader that dropped one of them would then fail the comparisons below.
        played.replay.log.hints = 2;
        played.replay.sequence = 9;
        // The first 200 characters are enough to tell which game failed without printing its whole
        // move list.
        SCOPED_TRACE(progress::ReplayToText(played.replay).substr(0, 200));
        const progress::ReplayRead read = progress::ParseReplay(progress::ReplayToText(played.replay));
        // This must be an assertion that stops the test, because the lines below dereference the
        // replay, which is empty after a refusal.
        ASSERT_TRUE(read.replay) << read.refused;
        EXPECT_EQ(read.replay->log, played.replay.log);
        EXPECT_EQ(read.replay->startedMs, played.replay.startedMs);
        EXPECT_EQ(read.replay->savedMs, played.replay.savedMs);
        EXPECT_EQ(read.replay->sequence, 9);
        EXPECT_EQ(read.replay->gameVersion, "0.1.0");

        // Reading alone does not show that the moves are playable. This step plays them from the
        // seed and yields the finished game, whose score and line count must equal those of the
        // game first played.
        const progress::ReplayCheck check = progress::CheckReplay(*read.replay);
        ASSERT_TRUE(check.game) << check.refused;
        EXPECT_EQ(check.game->GetGame().Score(), played.replay.log.score);
        EXPECT_EQ(check.game->Tally().lines, played.tally.lines);
    }
}

// The text of a good replay with one change made to it, and the reason it is then refused for.
struct Damage {
    // Printed when the case fails, to tell the cases apart.
    const char* name;
    // Takes the good text by value and returns the damaged one. A std::function is needed because
    // some of the lambdas capture locals of the test and others capture nothing.
    std::function<std::string(std::string)> change;
    // Looked for anywhere in the refusal, so it may be just the stable part of the message. "the
    // file is damaged: " leaves out the JSON parser's own words that follow.
    const char* reason;
};

// Changes the first occurrence only. A pattern that is not found fails the test, since the case
// would otherwise run on undamaged text. It uses EXPECT because the ASSERT macros cannot be used
// in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheirReason) {
    progresstest::Played played = PlayReplay({model::GameSetup::Standard(model::Mode::Classic, 7)}, kMay1);
    const std::string good = progress::ReplayToText(played.replay);
    const model::LoggedMove first = played.replay.log.moves[0];
    // The opening of the first move as the file spells it, [slot,shape,row,col, with the trailing
    // comma. The milliseconds and ticks are left out, so they stay in place when this part is
    // swapped.
    const std::string firstMove = "[" + std::to_string(first.slot) + "," + std::to_string(model::Index(first.shape)) +
                                  "," + std::to_string(first.cell.row) + "," + std::to_string(first.cell.col) + ",";
    // The patterns must match the writer's spacing: members at the top level have a space after
    // the colon, as in "version": 1, while those inside "end" and "options" have none.
    const std::string score = "\"score\":" + std::to_string(played.replay.log.score);
    // Builds a replacement for firstMove that keeps the column and the trailing comma, so the rest
    // of the move still follows and only the chosen numbers differ.
    const auto moveWith = [&](const std::string& slot, const std::string& shape, const std::string& row) {
        return "[" + slot + "," + shape + "," + row + "," + std::to_string(first.cell.col) + ",";
    };
    const std::string slot = std::to_string(first.slot), shape = std::to_string(model::Index(first.shape));
    // Cases that insert "],[" close the first move early and leave its old tail as a second array;
    // the reader reports moves[0] before it gets there. The 20 digit time does not fit 64 bits, so
    // the JSON library reads it as a floating-point number, hence the "fraction" in the reason,
    // while 18446744073709551615 still fits and is quoted whole. Row 9 passes the reader's range
    // of 0 to 9 but lies outside a board of eight, so it is refused only when the move is played.
    const Damage damages[] = {
        {"cut off", [](std::string t) { return t.substr(0, t.size() / 2); }, "the file is cut off"},
        {"empty", [](std::string) { return std::string(); }, "the file is cut off"},
        {"not JSON", [](std::string t) { return "x" + t; }, "the file is damaged: "},
        {"an array", [](std::string) { return std::string("[1, 2]"); }, "the record: expected an object, got an array"},
        {"another format", [](std::string t) { return Replace(t, "tessaroo-replay", "saved-game"); },
         "not a replay (its format is \"saved-game\")"},
        {"a later version", [](std::string t) { return Replace(t, "\"version\": 1", "\"version\": 2"); },
         "a replay of format version 2; this game reads version 1"},
        {"version as text", [](std::string t) { return Replace(t, "\"version\": 1", "\"version\": \"1\""); },
         "version: expected a whole number from 0 to 2147483647, got a string"},
        {"unknown mode", [](std::string t) { return Replace(t, "\"classic\"", "\"zen\""); },
         "mode: no mode is called \"zen\""},
        {"daily without a date", [](std::string t) { return Replace(t, "\"classic\"", "\"daily\""); },
         "date is missing"},
        {"short seed", [](std::string t) { return Replace(t, "\"seed\": \"0", "\"seed\": \""); },
         "seed: expected 16 hexadecimal digits, got \"000000000000007\""},
        {"seed not hex", [](std::string t) { return Replace(t, "\"seed\": \"0", "\"seed\": \"g"); },
         "seed: expected 16 hexadecimal digits"},
        {"bad start", [](std::string t) { return Replace(t, "\"started\": \"2024", "\"started\": \"1024"); },
         "started: the year 1024 is before 2000"},
        {"slot out of range", [&](std::string t) { return Replace(t, firstMove, moveWith("3", shape, "0")); },
         "moves[0][0]: expected a whole number from 0 to 2, got 3"},
        {"shape out of range", [&](std::string t) { return Replace(t, firstMove, moveWith(slot, "14", "0")); },
         "moves[0][1]: expected a whole number from 0 to 13, got 14"},
        {"huge time", [&](std::string t) { return Replace(t, firstMove, firstMove + "99999999999999999999,0],["); },
         "moves[0][4]: expected a whole number from 0 to 8640000000, got a number with a fraction"},
        {"negative cell", [&](std::string t) { return Replace(t, firstMove, moveWith(slot, shape, "-1")); },
         "moves[0][2]: expected a whole number from 0 to 9, got -1"},
        {"move as an object", [&](std::string t) { return Replace(t, firstMove, "{\"slot\":0},["); },
         "moves[0]: expected [slot, shape, row, col, ms, ticks], got an object"},
        {"move too short", [&](std::string t) { return Replace(t, firstMove, "[0,0],["); },
         "moves[0]: expected [slot, shape, row, col, ms, ticks], got an array of 2"},
        {"moves as text", [](std::string t) { return Replace(t, "\"moves\": [", "\"moves\": \"\", \"x\": ["); },
         "moves: expected an array, got a string"},
        {"fraction in the score", [&](std::string t) { return Replace(t, score, score + ".5"); },
         "end.score: expected a whole number from 0 to 1000000000, got a number with a fraction"},
        {"huge score", [&](std::string t) { return Replace(t, score, "\"score\":18446744073709551615"); },
         "end.score: expected a whole number from 0 to 1000000000, got 18446744073709551615"},
        {"fair deal as text", [](std::string t) { return Replace(t, "\"fairDeal\":false", "\"fairDeal\":\"no\""); },
         "options.fairDeal: expected true or false, got a string"},
        {"unknown end", [](std::string t) { return Replace(t, "\"state\":\"over\"", "\"state\":\"won\""); },
         "end.state: expected over, offer, abandoned or unfinished, got \"won\""},
        {"no end", [](std::string t) { return Replace(t, "\"end\"", "\"fin\""); }, "end is missing"},
        {"another score",
         [&](std::string t) { return Replace(t, score, "\"score\":" + std::to_string(played.replay.log.score + 1)); },
         "the record says a score of"},
        {"a move that does not fit", [&](std::string t) { return Replace(t, firstMove, moveWith(slot, shape, "9")); },
         "move 1: the piece does not fit at (9, "},
    };
    // CheckReplayText both reads and plays, so faults in the text and faults that only show in
    // play, such as a score one too high, go through the same call.
    for (const Damage& d : damages) {
        const progress::ReplayCheck check = progress::CheckReplayText(d.change(good));
        EXPECT_FALSE(check.game) << d.name;
        EXPECT_NE(check.refused.find(d.reason), std::string::npos) << d.name << ": " << check.refused;
    }
    // The unchanged text is accepted, which shows that each refusal above comes from its change
    // and not from the game itself.
    EXPECT_TRUE(progress::CheckReplayText(good).game);
}

// Just the tests that touch the disk need the temporary folder, so the ones above do without a
// fixture.
class ReplayFileOnDiskTest : public progresstest::ProgressTest {};

TEST_F(ReplayFileOnDiskTest, TheHeadlessPathReadsAFileAndSaysWhyItRefusesOne) {
    progresstest::Played played = PlayReplay({model::GameSetup::Standard(model::Mode::Bomb, 3)}, kMay1);
    tess::testing::WriteFile(dir / "game.json", progress::ReplayToText(played.replay));
    const progress::ReplayCheck check = progress::CheckReplayFile(dir / "game.json");
    ASSERT_TRUE(check.game) << check.refused;
    EXPECT_EQ(check.game->GetGame().Score(), played.replay.log.score);
    // The expected board comes from replaying the log held in memory, so a difference would point
    // to the trip through the file.
    EXPECT_EQ(check.game->GetGame().GetBoard(), model::ReplayLog(played.replay.log).game->GetGame().GetBoard());
    EXPECT_EQ(progress::CheckReplayFile(dir / "missing.json").refused,
              "no replay file at " + (dir / "missing.json").string());
    // A folder is not a replay file either, and it gets the same message as a path that does not
    // exist.
    EXPECT_EQ(progress::CheckReplayFile(dir.Path()).refused, "no replay file at " + dir.Path().string());
}

}  // namespace
