// The daily challenge's deal: dates, the day's seeds and trays that depend on the date, the tray's
// number and the score band alone; and the rules stream and hash everything is seeded with.
#include <gtest/gtest.h>

#include <set>

#include "Daily.h"
#include "Hash.h"
#include "RecordedGame.h"
#include "RulesStream.h"
#include "simple_player.h"

namespace {

using model::DailyDate;

// Pins down the daily challenge from date text to dealt trays. A date is parsed or refused with a
// reason, then turned into text that is hashed into seeds; a seed starts a RulesStream, and the
// stream deals the tray. The tests check each stage against fixed values, then play whole games to
// show that a day's trays do not depend on how the player places pieces.
TEST(DailyDateTest, ParsesRealDaysAndRefusesTheRestWithTheirReason) {
    const struct {
        const char* text;
        const char* reason;  // nullptr: accepted
    } cases[] = {
        {"2024-05-01", nullptr},
        {"2024-02-29", nullptr},
        {"2000-01-01", nullptr},
        {"9999-12-31", nullptr},
        {"2023-02-29", "2023-02-29 is not a day of the calendar"},
        {"2024-04-31", "2024-04-31 is not a day of the calendar"},
        {"2024-05-00", "2024-05-00 is not a day of the calendar"},
        {"2024-13-01", "there is no month 13"},
        {"2024-00-10", "there is no month 0"},
        {"1999-12-31", "the year 1999 is before 2000"},
        {"2024-5-01", "a date is written YYYY-MM-DD"},
        {"2024-05-01x", "a date is written YYYY-MM-DD"},
        {"", "a date is written YYYY-MM-DD"},
        {"2024/05/01", "a date is written YYYY-MM-DD"},
        {"20a4-05-01", "a date is written YYYY-MM-DD, in digits"},
        {"2024-+5-01", "a date is written YYYY-MM-DD, in digits"},
    };
    for (const auto& c : cases) {
        const model::DateParse parsed = model::ParseDailyDate(c.text);
        if (!c.reason) {
            ASSERT_TRUE(parsed.date) << c.text << ": " << parsed.reason;
            // Accepted dates must survive the round trip unchanged, including leading zeros.
            EXPECT_EQ(model::ToString(*parsed.date), c.text);
        } else {
            EXPECT_FALSE(parsed.date) << c.text;
            EXPECT_EQ(parsed.reason, c.reason) << c.text;
        }
    }
}

TEST(DailyDateTest, TheDayIsTheUtcDayAndNamesTheLeaderboardMode) {
    using namespace std::chrono;
    const sys_days may1 = year{2024} / May / 1;
    EXPECT_EQ(model::UtcDateOf(may1), (DailyDate{2024, 5, 1}));
    EXPECT_EQ(model::UtcDateOf(may1 + hours{23} + minutes{59} + seconds{59}), (DailyDate{2024, 5, 1}));
    EXPECT_EQ(model::UtcDateOf(may1 + days{1}), (DailyDate{2024, 5, 2}));
    // 25 hours after the start of 31 December is 01:00 on 1 January, so day, month and year all
    // roll over.
    EXPECT_EQ(model::UtcDateOf(sys_days{year{2024} / December / 31} + hours{25}), (DailyDate{2025, 1, 1}));
    EXPECT_EQ(model::DailyModeName({2024, 5, 1}), "Daily-2024-05-01");
    EXPECT_LT((DailyDate{2024, 4, 30}), (DailyDate{2024, 5, 1}));
}

TEST(RulesStreamTest, IsSplitMix64AndMapsRangesLikeItsDocumentSays) {
    // SplitMix64's published first outputs for the seed 0.
    model::RulesStream stream(0);
    EXPECT_EQ(stream.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(stream.Next(), 0x6E789E6AA1B965F4ULL);
    // A stream made from the state goes on where the first one is.
    model::RulesStream copy(stream.State());
    // Both streams advance together, so five equal draws also show that State() captured
    // everything needed to continue.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(copy.Range(0, 1000), stream.Range(0, 1000));

    model::RulesStream r(42);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range returns its first argument instead of dividing by a width of zero
    // or less.
    EXPECT_EQ(r.Range(7, 3), 7);
    int counts[6] = {};
    // The upper end is excluded: Range(-3, 3) gives the six values -3 to 2, each expected 60000 /
    // 6 = 10000 times. The v + 3 index relies on the asserts above it.
    for (int k = 0; k < 60000; ++k) {
        const int v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        ++counts[v + 3];
    }
    for (const int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(HashTest, IsFnv1a64) {
    EXPECT_EQ(model::HashText(""), 0xCBF29CE484222325ULL);
    EXPECT_EQ(model::HashText("a"), 0xAF63DC4C8601EC8CULL);
    EXPECT_EQ(model::HashText("foobar"), 0x85944171F73967E8ULL);
}

TEST(DailySeedTest, EachOfDateTrayAndBandChangesTheSeed) {
    const DailyDate day{2024, 5, 1};
    std::set<uint64_t> seeds;
    for (int tray = 0; tray < 20; ++tray)
        for (int band = 0; band < 4; ++band) seeds.insert(model::DailyTraySeed(day, tray, band));
    seeds.insert(model::DailyTraySeed({2024, 5, 2}, 0, 0));
    seeds.insert(model::DailyItemSeed(day));
    seeds.insert(model::DailyItemSeed({2024, 5, 2}));
    // A set drops duplicates, so the full count of 83 means no two seeds collided.
    EXPECT_EQ(seeds.size(), 20u * 4u + 3u);
    // The exact hashed text is part of the contract: a change in its wording or number format
    // would change the deal of every date.
    EXPECT_EQ(model::DailyItemSeed(day), model::HashText("daily/2024-05-01/items"));
    EXPECT_EQ(model::DailyTraySeed(day, 7, 2), model::HashText("daily/2024-05-01/tray/7/band/2"));
}

// Deals one tray for a day on a position that has only its score set. The stream passed in must
// come back untouched, which its unchanged state proves.
std::vector<model::Piece> DailyTray(DailyDate day, int trayNumber, int score) {
    model::Position position;
    position.score = score;
    model::RulesStream unused(1);
    std::vector<model::Piece> tray;
    model::DailyDeal{day}.Deal(position, trayNumber, unused, tray);
    EXPECT_EQ(unused.State(), model::RulesStream(1).State()) << "the day's deal draws from its own stream";
    return tray;
}

TEST(DailyDealTest, TraysGoByTheScoresBandNotTheScore) {
    const DailyDate day{2024, 5, 1};
    // Scores of one band deal the same tray; another band deals from its own seed and shape count.
    EXPECT_EQ(DailyTray(day, 4, 0), DailyTray(day, 4, 2999));
    EXPECT_EQ(DailyTray(day, 4, 3001), DailyTray(day, 4, 4999));
    EXPECT_EQ(DailyTray(day, 4, 5000), DailyTray(day, 4, 80000));
    // One score per band, 0 to 3. The expected tray is rebuilt by hand from the band's seed, with
    // the score itself passed to DealInto, so both the seed and the choice of shapes are checked.
    for (const auto& [score, band] : {std::pair{100, 0}, {3000, 1}, {4000, 2}, {9000, 3}}) {
        model::RulesStream stream(model::DailyTraySeed(day, 4, band));
        std::vector<model::Piece> expected;
        model::DealInto(expected, score, model::kTraySize, stream);
        EXPECT_EQ(DailyTray(day, 4, score), expected) << "score " << score;
    }
    // Over many trays, each band only deals the shapes its score allows, and the hardest do come.
    std::set<int> bandZero, bandThree;
    for (int n = 0; n < 300; ++n) {
        for (const model::Piece& p : DailyTray(day, n, 0)) bandZero.insert(model::Index(p.shape));
        for (const model::Piece& p : DailyTray(day, n, 5000)) bandThree.insert(model::Index(p.shape));
    }
    EXPECT_EQ(bandZero.size(), 12u);
    // Twelve distinct shapes with 11 as the highest index means exactly 0 to 11 came up.
    EXPECT_EQ(*bandZero.rbegin(), 11);
    EXPECT_EQ(bandThree.size(), 14u);
}

TEST(DailyDealTest, PlayersOfOneDayMeetTheSameTraysHoweverTheyPlay) {
    const DailyDate day{2024, 5, 1};
    // Two players (two installations: nothing but the date goes into the deal) who place differently.
    modeltest::PlayPlan first{model::GameSetup::Daily(day)};
    first.maxMoves = 12;
    modeltest::PlayPlan second = first;
    // The plans differ only in where pieces are put, so any difference in the trays would come
    // from play.
    second.pick = modeltest::AnchorPick::Last;
    model::RecordedGame a(first.setup);
    model::RecordedGame b(second.setup);
    EXPECT_EQ(a.GetGame().Tray(), b.GetGame().Tray());
    const model::RecordedGame playedA = modeltest::PlayGame(first);
    const model::RecordedGame playedB = modeltest::PlayGame(second);
    // Twelve moves use up four trays, so the fifth, numbered 4, has been dealt to both.
    ASSERT_EQ(playedA.GetGame().TraysDealt(), 5);
    ASSERT_EQ(playedB.GetGame().TraysDealt(), 5);
    // Both scores must stay in the lowest band; a player who reached 3000 would rightly be dealt a
    // different tray.
    ASSERT_LT(playedA.GetGame().Score(), 3000);
    ASSERT_LT(playedB.GetGame().Score(), 3000);
    // The boards must differ, or equal trays would prove nothing about independence from play.
    EXPECT_NE(playedA.GetGame().GetBoard(), playedB.GetGame().GetBoard());
    EXPECT_EQ(playedA.GetGame().Tray(), playedB.GetGame().Tray()) << "tray 4, after twelve moves each";

    // Other days deal other first trays.
    std::set<std::vector<int>> firstTrays;
    for (int d = 1; d <= 10; ++d) {
        std::vector<int> shapes;
        const model::RecordedGame game(model::GameSetup::Daily({2024, 6, d}));
        // Shape and colour are flattened into one list of ints, which the set can order and
        // compare.
        for (const model::Piece& p : game.GetGame().Tray())
            shapes.insert(shapes.end(), {model::Index(p.shape), p.colour});
        firstTrays.insert(shapes);
    }
    EXPECT_EQ(firstTrays.size(), 10u);
}

}  // namespace
