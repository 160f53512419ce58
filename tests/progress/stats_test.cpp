// The statistics record: what one finished game adds, a game counted only once, bounded numbers, and a
// reader that takes nothing it cannot read.
#include "Scripts/progress/Stats.h"
#include "engine/io/PrefStore.h"
#include "progress_fixture.h"

namespace {

using progress::FinishedGame;
using progress::PlayKind;
using progress::StatsRecord;

// Builds finished games by hand and checks how they are folded into a statistics record, how that
// record is turned into text and back, and how it is kept in the preferences. ApplyGame is the way
// in: it refuses a game whose id is remembered, and otherwise updates the totals, the game's own
// mode and, for a daily game played on its date, the days. ParseStats accepts a whole record or
// none and names the faulty member, while ReadStats falls back to an empty record. The second half
// covers the day streak, fed through CountDay and read through StandingOn.
FinishedGame Game(int64_t startedMs, int64_t score, PlayKind kind = PlayKind::Classic) {
    FinishedGame g;
    // The seed is the same for each game made here, so the start alone tells them apart: two calls
    // with equal startedMs describe the same game.
    g.id = {77, startedMs};
    g.kind = kind;
    g.score = score;
    g.lines = 3;
    g.longestRun = 2;
    g.timeMs = 1000;
    return g;
}

TEST(StatsTest, AGameAddsToItsOwnModeOnly) {
    StatsRecord record;
    FinishedGame first = Game(1, 1200);
    first.hinted = true;
    FinishedGame second = Game(2, 300);
    second.longestRun = 5;
    second.fair = true;
    ASSERT_TRUE(progress::ApplyGame(record, first));
    ASSERT_TRUE(progress::ApplyGame(record, second));
    ASSERT_TRUE(progress::ApplyGame(record, Game(3, 9000, PlayKind::Daily)));

    const progress::ModeStats& classic = record.Of(PlayKind::Classic);
    EXPECT_EQ(classic.played, 2);
    EXPECT_EQ(classic.best, 1200);
    // (1200 + 300) / 2 = 750; the daily game's 9000 must not enter the average or the best.
    EXPECT_EQ(classic.Average(), 750);
    EXPECT_EQ(classic.lines, 6);
    // The longest run is a maximum, 5 out of 2 and 5, while lines and time are sums.
    EXPECT_EQ(classic.longestRun, 5);
    EXPECT_EQ(classic.timeMs, 2000);
    EXPECT_EQ(classic.hintGames, 1);
    EXPECT_EQ(classic.fairGames, 1);
    // Scores are kept in the order played, oldest first.
    EXPECT_EQ(classic.lastScores, (std::vector<int64_t>{1200, 300}));
    // 300 falls into the first bucket, below 500, and 1200 into the third, which starts at 1000.
    EXPECT_EQ(classic.histogram[0], 1);
    EXPECT_EQ(classic.histogram[2], 1);
    EXPECT_EQ(record.Of(PlayKind::Daily).played, 1);
    EXPECT_EQ(record.Of(PlayKind::Big), progress::ModeStats{});
    EXPECT_EQ(record.games, 3);
}

TEST(StatsTest, AGameIsCountedOnceAndTheRecordRemembersTheLastOnes) {
    StatsRecord record;
    ASSERT_TRUE(progress::ApplyGame(record, Game(1, 100)));
    const StatsRecord once = record;
    EXPECT_FALSE(progress::ApplyGame(record, Game(1, 5000))) << "the same seed and start";
    // Comparing the whole record shows that a refused game leaves no trace, not even a raised best
    // from its 5000 points.
    EXPECT_EQ(record, once);
    FinishedGame sameStartOtherSeed = Game(1, 100);
    // The id is the seed and the start together, so a different seed makes this another game.
    sameStartOtherSeed.id.seed = 78;
    EXPECT_TRUE(progress::ApplyGame(record, sameStartOtherSeed));

    // These 78 games and the two before them make 80. The lists of ids and scores are cut to their
    // limits, but the counters still include all of them.
    for (int64_t k = 2; k < 80; ++k) progress::ApplyGame(record, Game(k, k * 10));
    EXPECT_EQ(record.recent.size(), progress::kRememberedGames);
    EXPECT_EQ(record.recent.back(), (progress::GameId{77, 79}).Text());
    const progress::ModeStats& classic = record.Of(PlayKind::Classic);
    ASSERT_EQ(classic.lastScores.size(), progress::kLastScores);
    // The last 50 of the scores up to 790 are those of k = 30 to 79, so the oldest one kept is 30
    // * 10 = 300.
    EXPECT_EQ(classic.lastScores.front(), 300);
    EXPECT_EQ(classic.lastScores.back(), 790);
    EXPECT_EQ(classic.played, 80);
}

TEST(StatsTest, HistogramBuckets) {
    // The pairs sit on the edges: a lower bound belongs to its own bucket, so 499 is in 0 and 500
    // in 1. The last bucket, 12, starts at 100000 and has no upper end.
    const std::pair<int64_t, size_t> cases[] = {{0, 0},      {499, 0},    {500, 1},    {999, 1},     {1000, 2},
                                                {2999, 3},   {3000, 4},   {7500, 6},   {9999, 6},    {10000, 7},
                                                {49999, 10}, {50000, 11}, {99999, 11}, {100000, 12}, {999999999, 12}};
    for (const auto& [score, bucket] : cases) EXPECT_EQ(progress::HistogramBucket(score), bucket) << score;
}

TEST(StatsTest, CountersStopAtTheirLimitInsteadOfWrapping) {
    StatsRecord record;
    // A reference into the record, so what ApplyGame changes below is seen through it.
    progress::ModeStats& classic = record.Of(PlayKind::Classic);
    classic.played = progress::kCounterMax;
    // Ten short of the limit, so that adding a large score has to stop partway instead of starting
    // from a full counter.
    classic.totalScore = progress::kCounterMax - 10;
    classic.timeMs = progress::kCounterMax;
    FinishedGame g = Game(1, model::kMaxScore);
    // Added to a full counter, this would overflow a signed 64-bit sum, so the limit has to be
    // applied without computing that sum first.
    g.timeMs = INT64_MAX;
    // A negative count adds nothing, so the total stays at 0 and the record remains within what
    // the reader accepts.
    g.lines = -5;
    ASSERT_TRUE(progress::ApplyGame(record, g));
    EXPECT_EQ(classic.played, progress::kCounterMax);
    EXPECT_EQ(classic.totalScore, progress::kCounterMax);
    EXPECT_EQ(classic.timeMs, progress::kCounterMax);
    EXPECT_EQ(classic.lines, 0);
    // And such a record still reads back.
    EXPECT_EQ(progress::ParseStats(progress::StatsToText(record)), record);
}

TEST(StatsTest, TheRecordReadsBackAndAnythingElseIsRefusedWithItsReason) {
    StatsRecord record;
    progress::ApplyGame(record, Game(1, 4200, PlayKind::Timed));
    const std::string good = progress::StatsToText(record);
    ASSERT_EQ(progress::ParseStats(good), record);

    // Starts from the good text each time, so every case made with it carries exactly one change.
    // A pattern the writer no longer produces fails the test instead of passing unnoticed.
    const auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The limit of the counters is 2^53 - 1, up to which a double holds every whole number
    // exactly, and 9007199254740992 is the first value past it. The score of 4200 lies in bucket
    // 4, so taking one of the zeros before it leaves 12 entries where 13 are required. Members of
    // a list are named by their index, as in lastScores[1].
    const std::pair<std::string, std::string> cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() - 3), "not JSON"},
        {"[]", "the record: expected an object, got an array"},
        {replace("\"version\":2", "\"version\":3"), "version 3, not 1 to 2"},
        {replace("\"version\":2", "\"version\":0"), "version 0, not 1 to 2"},
        {replace("\"games\":1", "\"games\":-1"), "games: expected a whole number from 0 to 9007199254740991, got -1"},
        {replace("\"games\":1", "\"games\":9007199254740992"),
         "games: expected a whole number from 0 to 9007199254740991"},
        {replace("\"games\":1", "\"games\":1.5"),
         "games: expected a whole number from 0 to 9007199254740991, got a number with a fraction"},
        {replace("\"played\":1", "\"played\":\"1\""), "modes.timed.played: expected a whole number"},
        {replace("\"best\":4200", "\"best\":1000000001"),
         "modes.timed.best: expected a whole number from 0 to 1000000000"},
        {replace("\"lastScores\":[4200]", "\"lastScores\":[4200,-1]"),
         "modes.timed.lastScores[1]: expected a whole number"},
        {replace("\"lastScores\":[4200]", "\"lastScores\":{}"),
         "modes.timed.lastScores: expected an array, got an object"},
        {replace("\"histogram\":[0,0,0,0,1,", "\"histogram\":[0,0,0,1,"),
         "modes.timed.histogram: fewer than 13 entries"},
        {replace("\"daily\":", "\"weekly\":"), "modes.daily is missing"},
        {replace("\"recent\":[\"", "\"recent\":[7,\""), "recent[0]: expected a game id, got a whole number"},
    };
    for (const auto& [text, reason] : cases) {
        // Declared inside the loop so that no reason carries over from the case before.
        std::string why;
        EXPECT_FALSE(progress::ParseStats(text, &why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    std::string longLast;
    // The loop includes kLastScores itself and so writes 51 entries, one too many. The message
    // below spells out the 50, so a change of the constant has to be made there too.
    for (size_t k = 0; k <= progress::kLastScores; ++k) longLast += k ? ",1" : "1";
    std::string why;
    EXPECT_FALSE(progress::ParseStats(replace("\"lastScores\":[4200]", "\"lastScores\":[" + longLast + "]"), &why));
    EXPECT_EQ(why, "modes.timed.lastScores: more than 50 entries");
}

// Adds the temporary folder for the preferences file and the log capture, which the tests of the
// bare record do not need.
class StatsStoreTest : public progresstest::ProgressTest {};

TEST_F(StatsStoreTest, AnUnreadableRecordReadsAsAbsentWithOneLogLine) {
    tess::PrefStore prefs(dir / "prefs.json");
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(progress::ReadStats(prefs), StatsRecord{});
    EXPECT_TRUE(tess::Log::TakeCaptured().empty()) << "absent is not worth a line";

    prefs.SetString(progress::kStatsKey, "{\"version\": 1");
    // An unreadable record gives the same empty result as a missing one; the log line is what
    // tells them apart.
    EXPECT_EQ(progress::ReadStats(prefs), StatsRecord{});
    const std::vector<std::string> lines = tess::Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("StatsData cannot be read (not JSON"), std::string::npos) << lines[0];

    StatsRecord record;
    progress::ApplyGame(record, Game(5, 640));
    progress::WriteStats(prefs, record);
    ASSERT_TRUE(prefs.Flush());
    // A second store that loads the same file after the flush shows that the record passed through
    // the disk and is not just remembered by the first store.
    tess::PrefStore again(dir / "prefs.json");
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(progress::ReadStats(again), record);
}

}  // namespace

// The daily challenge's days: the day's best, the streak of consecutive days, and what the menu shows.
namespace {

// The text must be a valid date, because the result is dereferenced without a check.
model::DailyDate Day(const char* text) { return *model::ParseDailyDate(text).date; }

TEST(StatsDaysTest, DaysPlayedMakeTheStreakAndTheDaysBest) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int64_t>> games;  // day, score, in the order played
        const char* last;
        // What the days must hold after the last game: the best score of the last day, the streak
        // that ends on it, and the longest streak so far.
        int64_t lastBest, streak, longest;
    };
    // A second game on the same day can raise the best, but the streak stays at 1. After 1, 2 and
    // 3 May the streak is 3; a game on 5 May sets it back to 1 while the longest stays 3.
    // Neighbouring days follow the calendar, so 1 March comes right after 28 February in 2023 but
    // not in 2024. A game for a day before the last one is ignored, even with 9000 points.
    const Case cases[] = {
        {"one day", {{"2024-05-01", 300}}, "2024-05-01", 300, 1, 1},
        {"the same day again keeps its best",
         {{"2024-05-01", 300}, {"2024-05-01", 900}, {"2024-05-01", 100}},
         "2024-05-01",
         900,
         1,
         1},
        {"the next day", {{"2024-05-01", 300}, {"2024-05-02", 50}}, "2024-05-02", 50, 2, 2},
        {"a day missed starts again",
         {{"2024-05-01", 1}, {"2024-05-02", 1}, {"2024-05-03", 1}, {"2024-05-05", 7}},
         "2024-05-05",
         7,
         1,
         3},
        {"over a leap day", {{"2024-02-28", 1}, {"2024-02-29", 1}, {"2024-03-01", 1}}, "2024-03-01", 1, 3, 3},
        {"over a year's end", {{"2023-12-31", 1}, {"2024-01-01", 2}}, "2024-01-01", 2, 2, 2},
        {"not a leap year", {{"2023-02-28", 1}, {"2023-03-01", 1}}, "2023-03-01", 1, 2, 2},
        {"an earlier day (the clock set back) changes nothing",
         {{"2024-05-03", 40}, {"2024-05-02", 9000}},
         "2024-05-03",
         40,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress::DailyDays days;
        // The order matters, since each day is judged against the last one counted and not against
        // a full history.
        for (const auto& [day, score] : c.games) progress::CountDay(days, Day(day), score);
        ASSERT_TRUE(days.last);
        EXPECT_EQ(model::ToString(*days.last), c.last);
        EXPECT_EQ(days.lastBest, c.lastBest);
        EXPECT_EQ(days.streak, c.streak);
        EXPECT_EQ(days.longestStreak, c.longest);
    }
}

TEST(StatsDaysTest, TheMenuShowsTodaysBestAndAStreakStillAlive) {
    progress::DailyDays days;
    EXPECT_EQ(progress::StandingOn(days, Day("2024-05-01")), progress::DailyStanding{}) << "never played";
    progress::CountDay(days, Day("2024-05-01"), 10);
    progress::CountDay(days, Day("2024-05-02"), 1234);
    // A standing is today's best, if there is one, and the streak to show. On 3 May the streak of
    // 2 can still be continued, and on 4 May it is shown as 0 without a new game having been
    // counted. For 1 May no best is given although 10 points were scored then, because only the
    // last day's best is kept.
    const std::pair<const char*, progress::DailyStanding> cases[] = {
        {"2024-05-02", {1234, 2}},          // played today
        {"2024-05-03", {std::nullopt, 2}},  // yesterday: today's game keeps it going
        {"2024-05-04", {std::nullopt, 0}},  // a day missed
        {"2024-05-01", {std::nullopt, 2}},  // the clock set back
    };
    for (const auto& [today, standing] : cases) EXPECT_EQ(progress::StandingOn(days, Day(today)), standing) << today;
}

TEST(StatsDaysTest, OnlyADailyGameStartedOnItsDateCountsForTheDay) {
    modeltest::PlayPlan plan{model::GameSetup::Daily(Day("2024-05-01"))};
    plan.maxMoves = 30;
    // One hour into 1 May, the date of the challenge itself.
    const auto onItsDay = progresstest::PlayReplay(plan, progresstest::kMay1 + 3600 * 1000);
    // 86400 * 1000 ms is one full day, so the same challenge is started on 2 May and counts as
    // practice.
    const auto practice = progresstest::PlayReplay(plan, progresstest::kMay1 + 86400 * 1000);
    const auto classic = progresstest::PlayClassic(5, progresstest::kMay1, 30);
    EXPECT_EQ(progress::SummaryOf(onItsDay.replay, onItsDay.tally).onDay, Day("2024-05-01"));
    EXPECT_EQ(progress::SummaryOf(practice.replay, practice.tally).onDay, std::nullopt);
    EXPECT_EQ(progress::SummaryOf(classic.replay, classic.tally).onDay, std::nullopt);

    StatsRecord record;
    // The practice game goes in first, so the later check for a streak of 1 also shows that it
    // opened no streak. The two games differ in their start, so the second is not taken for a
    // repeat.
    ASSERT_TRUE(progress::ApplyGame(record, progress::SummaryOf(practice.replay, practice.tally)));
    EXPECT_EQ(record.days, progress::DailyDays{}) << "practice";
    EXPECT_EQ(record.Of(PlayKind::Daily).played, 1) << "still a daily game played";
    ASSERT_TRUE(progress::ApplyGame(record, progress::SummaryOf(onItsDay.replay, onItsDay.tally)));
    EXPECT_EQ(record.days.streak, 1);
    EXPECT_EQ(record.days.lastBest, onItsDay.replay.log.score);
}

TEST(StatsDaysTest, TheDaysReadBackAVersionOneRecordHasNoneAndBadDaysAreRefused) {
    StatsRecord record;
    FinishedGame g = Game(1, 700, PlayKind::Daily);
    // Set by hand here; for a played game SummaryOf fills it in when the start falls on the
    // challenge's date.
    g.onDay = Day("2024-05-01");
    ASSERT_TRUE(progress::ApplyGame(record, g));
    const std::string good = progress::StatsToText(record);
    ASSERT_EQ(progress::ParseStats(good), record);
    EXPECT_NE(good.find("\"days\":{\"last\":\"2024-05-01\",\"lastBest\":700,\"streak\":1,\"longestStreak\":1}"),
              std::string::npos)
        << good;

    // Version 1 had no days: it reads with everything else kept.
    std::string v1 = good.substr(0, good.find(",\"days\":")) + "}";
    // 11 is the length of "version":2 with its quotes. The days are the last member of the text,
    // so cutting before them and closing the brace leaves valid JSON.
    v1.replace(v1.find("\"version\":2"), 11, "\"version\":1");
    // The expected record is the original with the days emptied, so anything else lost on reading
    // the old version would show.
    StatsRecord withoutDays = record;
    withoutDays.days = {};
    EXPECT_EQ(progress::ParseStats(v1), withoutDays);

    StatsRecord none;
    EXPECT_EQ(progress::ParseStats(progress::StatsToText(none)), none) << "no day yet is null";

    // A month 13, a number for the date, a negative streak and a number written as text: each
    // spoils one member inside the days.
    const std::pair<std::string, std::string> cases[] = {
        {"\"last\":\"2024-05-01\"", "\"last\":\"2024-13-01\""},
        {"\"last\":\"2024-05-01\"", "\"last\":20240501"},
        {"\"streak\":1,", "\"streak\":-1,"},
        {"\"lastBest\":700", "\"lastBest\":\"700\""},
    };
    for (const auto& [from, to] : cases) {
        std::string text = good;
        // If the pattern were missing, find would return npos and replace would throw
        // std::out_of_range, so a case cannot run on unchanged text.
        text.replace(text.find(from), from.size(), to);
        std::string why;
        EXPECT_FALSE(progress::ParseStats(text, &why)) << text;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the reason begins with "days.".
        EXPECT_EQ(why.rfind("days.", 0), 0u) << why;
    }
    std::string why;
    // The same cut as for the version 1 text, but with version 2 left in place: from that version
    // on the days are required, and a record without them is refused.
    EXPECT_FALSE(progress::ParseStats(good.substr(0, good.find(",\"days\":")) + "}", &why));
    EXPECT_EQ(why, "days is missing");
}

}  // namespace
