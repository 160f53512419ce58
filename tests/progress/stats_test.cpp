// The statistics record: what one finished game adds, a game counted only once, bounded numbers, and a
// reader that takes nothing it cannot read.
#include "Scripts/progress/Stats.h"
#include "engine/io/PrefStore.h"
#include "progress_fixture.h"

namespace {

using progress::FinishedGame;
using progress::PlayKind;
using progress::StatsRecord;

FinishedGame Game(int64_t startedMs, int64_t score, PlayKind kind = PlayKind::Classic) {
    FinishedGame g;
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
    EXPECT_EQ(classic.Average(), 750);
    EXPECT_EQ(classic.lines, 6);
    EXPECT_EQ(classic.longestRun, 5);
    EXPECT_EQ(classic.timeMs, 2000);
    EXPECT_EQ(classic.hintGames, 1);
    EXPECT_EQ(classic.fairGames, 1);
    EXPECT_EQ(classic.lastScores, (std::vector<int64_t>{1200, 300}));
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
    EXPECT_EQ(record, once);
    FinishedGame sameStartOtherSeed = Game(1, 100);
    sameStartOtherSeed.id.seed = 78;
    EXPECT_TRUE(progress::ApplyGame(record, sameStartOtherSeed));

    for (int64_t k = 2; k < 80; ++k) progress::ApplyGame(record, Game(k, k * 10));
    EXPECT_EQ(record.recent.size(), progress::kRememberedGames);
    EXPECT_EQ(record.recent.back(), (progress::GameId{77, 79}).Text());
    const progress::ModeStats& classic = record.Of(PlayKind::Classic);
    ASSERT_EQ(classic.lastScores.size(), progress::kLastScores);
    EXPECT_EQ(classic.lastScores.front(), 300);
    EXPECT_EQ(classic.lastScores.back(), 790);
    EXPECT_EQ(classic.played, 80);
}

TEST(StatsTest, HistogramBuckets) {
    const std::pair<int64_t, size_t> cases[] = {{0, 0},      {499, 0},     {500, 1},     {999, 1},   {1000, 2},
                                                {2999, 3},   {3000, 4},    {7500, 6},    {9999, 6},  {10000, 7},
                                                {49999, 10}, {50000, 11},  {99999, 11},  {100000, 12}, {999999999, 12}};
    for (const auto& [score, bucket] : cases) EXPECT_EQ(progress::HistogramBucket(score), bucket) << score;
}

TEST(StatsTest, CountersStopAtTheirLimitInsteadOfWrapping) {
    StatsRecord record;
    progress::ModeStats& classic = record.Of(PlayKind::Classic);
    classic.played = progress::kCounterMax;
    classic.totalScore = progress::kCounterMax - 10;
    classic.timeMs = progress::kCounterMax;
    FinishedGame g = Game(1, model::kMaxScore);
    g.timeMs = INT64_MAX;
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

    const auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() - 3), "not JSON"},
        {"[]", "the record: expected an object, got an array"},
        {replace("\"version\":1", "\"version\":2"), "version 2, not 1"},
        {replace("\"games\":1", "\"games\":-1"), "games: expected a whole number from 0 to 9007199254740991, got -1"},
        {replace("\"games\":1", "\"games\":9007199254740992"), "games: expected a whole number from 0 to 9007199254740991"},
        {replace("\"games\":1", "\"games\":1.5"), "games: expected a whole number from 0 to 9007199254740991, got a number with a fraction"},
        {replace("\"played\":1", "\"played\":\"1\""), "modes.timed.played: expected a whole number"},
        {replace("\"best\":4200", "\"best\":1000000001"), "modes.timed.best: expected a whole number from 0 to 1000000000"},
        {replace("\"lastScores\":[4200]", "\"lastScores\":[4200,-1]"), "modes.timed.lastScores[1]: expected a whole number"},
        {replace("\"lastScores\":[4200]", "\"lastScores\":{}"), "modes.timed.lastScores: expected an array, got an object"},
        {replace("\"histogram\":[0,0,0,0,1,", "\"histogram\":[0,0,0,1,"), "modes.timed.histogram: fewer than 13 entries"},
        {replace("\"daily\":", "\"weekly\":"), "modes.daily is missing"},
        {replace("\"recent\":[\"", "\"recent\":[7,\""), "recent[0]: expected a game id, got a whole number"},
    };
    for (const auto& [text, reason] : cases) {
        std::string why;
        EXPECT_FALSE(progress::ParseStats(text, &why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    std::string longLast;
    for (size_t k = 0; k <= progress::kLastScores; ++k) longLast += k ? ",1" : "1";
    std::string why;
    EXPECT_FALSE(progress::ParseStats(replace("\"lastScores\":[4200]", "\"lastScores\":[" + longLast + "]"), &why));
    EXPECT_EQ(why, "modes.timed.lastScores: more than 50 entries");
}

class StatsStoreTest : public progresstest::ProgressTest {};

TEST_F(StatsStoreTest, AnUnreadableRecordReadsAsAbsentWithOneLogLine) {
    tess::PrefStore prefs(dir / "prefs.json");
    ASSERT_TRUE(prefs.Load());
    EXPECT_EQ(progress::ReadStats(prefs), StatsRecord{});
    EXPECT_TRUE(tess::Log::TakeCaptured().empty()) << "absent is not worth a line";

    prefs.SetString(progress::kStatsKey, "{\"version\": 1");
    EXPECT_EQ(progress::ReadStats(prefs), StatsRecord{});
    const std::vector<std::string> lines = tess::Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("StatsData cannot be read (not JSON"), std::string::npos) << lines[0];

    StatsRecord record;
    progress::ApplyGame(record, Game(5, 640));
    progress::WriteStats(prefs, record);
    ASSERT_TRUE(prefs.Flush());
    tess::PrefStore again(dir / "prefs.json");
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(progress::ReadStats(again), record);
}

}  // namespace
