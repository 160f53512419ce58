// The statistics screen's texts and its charts' geometry, from the record alone: numbers as a player
// reads them, the line's points and the bars' heights proportional to the scores and counts.
#include <gtest/gtest.h>

#include "Scripts/stats/ChartLayout.h"
#include "Scripts/stats/StatsText.h"

namespace {

using progress::PlayKind;

// Checks the pure functions behind the statistics screen, with no engine or scene. One group turns
// numbers, durations and a mode's record into the texts of cells and labels; the other turns
// scores and histogram counts into points and bars inside a box. The expected values fix the
// rounding, the units and the results for empty input, so a change to any formula shows up here as
// a changed text or coordinate.
TEST(StatsTextTest, NumbersAndTimesReadAsAPlayerExpects) {
    const std::pair<int64_t, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {9007199254740991, "9,007,199,254,740,991"}};
    for (const auto& [n, text] : grouped) EXPECT_EQ(stats::Grouped(n), text);
    // Minutes are cut, not rounded: 3,599,999 ms is one millisecond short of an hour and reads 59
    // min. Below a minute the seconds are shown, but less than one second reads 0 min, as does a
    // negative time. With hours the minutes take two digits, so 11,100,000 ms is 3 h 05 min; at
    // 100 h they are left out.
    const std::pair<int64_t, const char*> times[] = {
        {0, "0 min"},        {999, "0 min"},          {45000, "45 s"},          {60000, "1 min"},
        {3599999, "59 min"}, {3600000, "1 h 00 min"}, {11100000, "3 h 05 min"}, {360000000, "100 h"},
        {-5, "0 min"}};
    for (const auto& [ms, text] : times) EXPECT_EQ(stats::PlayTime(ms), text) << ms;
    // Up to 9,999 the number is written out; from 10,000 it is shortened with at most one decimal.
    // 12,960 is 12.96 thousand and rounds to 13k. 999,999 would round to 1000k, so it moves on to
    // the next unit and reads 1M.
    const std::pair<int64_t, const char*> compact[] = {{0, "0"},          {7500, "7,500"},  {9999, "9,999"},
                                                       {10000, "10k"},    {12500, "12.5k"}, {12960, "13k"},
                                                       {250000, "250k"},  {999999, "1M"},   {1200000, "1.2M"},
                                                       {1000000000, "1G"}};
    for (const auto& [n, text] : compact) EXPECT_EQ(stats::Compact(n), text) << n;
    // A label is the lowest score of its bucket. Bucket 12 is the last and has no upper end, hence
    // the plus sign; an index past it gives an empty text.
    const std::pair<size_t, const char*> buckets[] = {{0, "0"},    {1, "500"},    {2, "1k"}, {6, "7.5k"},
                                                      {11, "50k"}, {12, "100k+"}, {13, ""}};
    for (const auto& [bucket, text] : buckets) EXPECT_EQ(stats::BucketLabel(bucket), text) << bucket;
}

TEST(StatsTextTest, AModesCellsCarryItsRecordAndTheDailyShowsItsStreaks) {
    progress::ModeStats m;
    m.played = 3;
    m.best = 12345;
    // With 3 games the average is 20,000 / 3 = 6,666.67, and the cell shows 6,666: the fraction is
    // dropped.
    m.totalScore = 20000;
    m.lines = 1500;
    m.longestRun = 7;
    m.timeMs = 3 * 60000;
    m.hintGames = 2;
    m.fairGames = 1;
    progress::DailyDays days;
    days.last = model::DailyDate{2024, 5, 1};
    days.streak = 4;
    days.longestStreak = 9;
    auto values = [](const std::vector<stats::StatCell>& cells) {
        std::vector<std::string> out;
        for (const auto& c : cells) out.push_back(c.key + "=" + c.value);
        return out;
    };
    EXPECT_EQ(values(stats::CellsOf(PlayKind::Bomb, m, days, {2024, 5, 1})),
              (std::vector<std::string>{"played=3", "best=12,345", "average=6,666", "lines=1,500", "longestRun=7",
                                        "time=3 min", "hintGames=2", "fairGames=1"}));
    // The daily mode has its streaks where other modes have the hint and fair game counts, so
    // index 6 is streak here and hintGames for Bomb.
    EXPECT_EQ(values(stats::CellsOf(PlayKind::Daily, m, days, {2024, 5, 2})).back(), "longestStreak=9");
    EXPECT_EQ(values(stats::CellsOf(PlayKind::Daily, m, days, {2024, 5, 2}))[6], "streak=4") << "alive the next day";
    // The last daily game was on 1 May. On 2 May the streak can still be continued and shows 4; by
    // 3 May a whole day has passed without a game, so it shows 0 although the record still holds
    // 4.
    EXPECT_EQ(values(stats::CellsOf(PlayKind::Daily, m, days, {2024, 5, 3}))[6], "streak=0") << "a day missed";
    EXPECT_EQ(stats::CellsOf(PlayKind::Classic, {}, {}, {})[2].value, "0") << "no games: no division";
}

TEST(StatsChartTest, TheAxisEndsOnARoundNumberAtOrAboveTheBestScore) {
    // The top is a round step times a power of ten, and a score that is already round keeps its
    // own value: 100 stays 100, while 101 goes to 200. Not every digit is a step: 6,001 goes to
    // 8,000, not 7,000. No score at all still gives 100, which keeps the axis from having no
    // height.
    const std::pair<int64_t, int64_t> cases[] = {{0, 100},
                                                 {100, 100},
                                                 {101, 200},
                                                 {250, 300},
                                                 {700, 800},
                                                 {801, 1000},
                                                 {4321, 5000},
                                                 {5001, 6000},
                                                 {6001, 8000},
                                                 {12345, 20000},
                                                 {999999999, 1000000000}};
    for (const auto& [most, top] : cases) EXPECT_EQ(stats::AxisTop(most), top) << most;
}

TEST(StatsChartTest, LinePointsAreProportionalToTheScoresAndSpreadOverTheWidth) {
    const stats::ChartBox box{-250, -100, 500, 200};
    const std::vector<int64_t> scores = {1000, 0, 4000, 2500, 3000};
    const stats::LinePlot plot = stats::PlotLine(scores, box);
    EXPECT_EQ(plot.top, 4000);
    ASSERT_EQ(plot.points.size(), scores.size());
    for (size_t k = 0; k < scores.size(); ++k) {
        // Five points have four gaps, so the step is 500 / 4 = 125 and the last point lies on the
        // right edge at 250.
        EXPECT_FLOAT_EQ(plot.points[k].x, -250 + 125.0f * k) << k;
        // Zero lies on the bottom edge and the axis top on the upper one. For the score 1,000 this
        // is -100 + 200 * 1000 / 4000 = -50.
        EXPECT_FLOAT_EQ(plot.points[k].y, -100 + 200.0f * scores[k] / 4000) << k;
    }
    const stats::LinePlot one = stats::PlotLine({50}, box);
    ASSERT_EQ(one.points.size(), 1u);
    EXPECT_FLOAT_EQ(one.points[0].x, 0) << "a single game sits in the middle";
    EXPECT_FLOAT_EQ(one.points[0].y, 0) << "half of the least axis, 100";
    EXPECT_TRUE(stats::PlotLine({}, box).points.empty());
}

TEST(StatsChartTest, BarsAreProportionalToTheirCountsUpToTheHighestBucketPlayed) {
    std::array<int64_t, progress::kHistogramFloors.size()> histogram{};
    histogram[0] = 2;
    histogram[1] = 8;
    histogram[3] = 4;
    const stats::ChartBox box{0, 0, 600, 150};
    // The highest bucket in use is 3, which would need only four bars; the last argument is the
    // least number to draw, so there are six.
    const stats::BarPlot few = stats::PlotBars(histogram, box, 6);
    EXPECT_EQ(few.most, 8);
    ASSERT_EQ(few.bars.size(), 6u) << "at least six buckets";
    // Heights are relative to the fullest bucket, 8 games at 150: 2 games give 37.5 and 4 games
    // give 75.
    const float heights[] = {37.5f, 150, 0, 75, 0, 0};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(few.bars[k].bucket, k);
        EXPECT_FLOAT_EQ(few.bars[k].height, heights[k]) << k;
        // Six bars share a width of 600, so each slot is 100 wide and the centres lie at 50, 150,
        // 250 and so on.
        EXPECT_FLOAT_EQ(few.bars[k].x + few.bars[k].width / 2, 50 + 100.0f * k) << "centred in its slot";
        EXPECT_LT(few.bars[k].width, 100) << "a gap between bars";
    }
    histogram[12] = 1;  // one game of 100,000 or more: every bucket up to it
    const stats::BarPlot all = stats::PlotBars(histogram, box, 6);
    ASSERT_EQ(all.bars.size(), 13u);
    // The fullest bucket still has 8 games, so a single game is 150 / 8 = 18.75 high.
    EXPECT_FLOAT_EQ(all.bars[12].height, 150.0f / 8);
    // With no games the highest count is 0, and the bars must come out with height 0 and not as a
    // division by zero.
    EXPECT_EQ(stats::PlotBars({}, box, 6).most, 0);
    for (const stats::Bar& b : stats::PlotBars({}, box, 6).bars) EXPECT_EQ(b.height, 0);
}

}  // namespace
