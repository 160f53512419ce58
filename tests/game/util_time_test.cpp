// Duration conversions, date text and the time-window tests of the ad layer's utilities.
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "AdController/Script/Conts.h"
#include "AdController/Script/util/DateText.h"
#include "AdController/Script/util/PlayerPrefsHelper.h"
#include "AdController/Script/util/TimeSpanUtil.h"
#include "AdController/Script/util/Utils.h"
#include "GameTestFixture.h"
#include "engine/io/PrefStore.h"

namespace {

// Checks the time and text helpers of the ad layer, for the most part as tables of input and
// expected result. The conversions go through whole milliseconds and raise on values they cannot
// hold. The window tests ask whether at least a given number of seconds lies between two moments,
// given as timestamps, as full date texts or as a time of day. They pass the current time in, so
// the results do not depend on the clock, except for one round trip of the real time. The last
// tests cover list splitting, key names and the typed preferences.
TEST(UtilConversions, RoundToWholeMillisecondsFirst) {
    struct Row {
        double (*fn)(double);
        double in, out;
    };
    // The input becomes whole milliseconds before it is converted: 1500.4 ms is taken as 1500 and
    // gives 1.5 s, 0.5 ms becomes 1 ms and gives 0.001 s, and 0.0004 s is 0.4 ms and gives 0.
    const Row rows[] = {
        {TimeSpanUtil::ConvertDaysToHours, 1.5, 36},
        {TimeSpanUtil::ConvertMillisecondsToSeconds, 1500.4, 1.5},
        {TimeSpanUtil::ConvertMillisecondsToSeconds, 0.5, 0.001},    // halves away from zero
        {TimeSpanUtil::ConvertMillisecondsToSeconds, -0.5, -0.001},
        {TimeSpanUtil::ConvertSecondsToMilliseconds, 0.0004, 0},
        {TimeSpanUtil::ConvertHoursToMinutes, 2, 120},
        {TimeSpanUtil::ConvertMinutesToDays, 2160, 1.5},
        {TimeSpanUtil::ConvertDaysToMilliseconds, 1, 86400000},
        {TimeSpanUtil::ConvertSecondsToHours, -5400, -1.5},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(r.fn(r.in), r.out) << r.in;
}

TEST(UtilConversions, NotANumberAndTooLongRaise) {
    // Not-a-number has an error type of its own; infinity counts as too long and raises the same
    // error as a value out of range.
    EXPECT_THROW(TimeSpanUtil::ConvertSecondsToDays(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpanUtil::ConvertDaysToHours(1e12), std::overflow_error);
    EXPECT_THROW(TimeSpanUtil::ConvertHoursToDays(std::numeric_limits<double>::infinity()), std::overflow_error);
    // The two values are one millisecond apart and mark the limit: the first is the longest whole
    // count accepted, the second is refused.
    EXPECT_NO_THROW(TimeSpanUtil::ConvertMillisecondsToDays(922337203685477.0));
    EXPECT_THROW(TimeSpanUtil::ConvertMillisecondsToDays(922337203685478.0), std::overflow_error);
}

TEST(UtilConversions, MillisecondsToWholeSecondsTruncateAndGuard32Bits) {
    // The fraction is cut towards zero, so -1.999 s gives -1 and not -2.
    EXPECT_EQ(TimeSpanUtil::convertMiliesecondToSecond(-1999), -1);
    EXPECT_EQ(TimeSpanUtil::convertMiliesecondToSecond(1999), 1);
    // The largest result that fits in 32 bits, with 999 ms to be cut off. The int64_t keeps the
    // multiplication itself from overflowing; one second more raises.
    EXPECT_EQ(TimeSpanUtil::convertMiliesecondToSecond(int64_t{2147483647} * 1000 + 999), 2147483647);
    EXPECT_THROW(TimeSpanUtil::convertMiliesecondToSecond(int64_t{2147483648} * 1000), std::overflow_error);
}

TEST(UtilWindows, IsValidTimeBetweenTimestamps) {
    struct Row {
        int64_t last, current;
        int interval;
        bool valid;
    };
    // A last time of 0 means there was none, so the window is open even 5 ms in. Otherwise the
    // interval is inclusive: 61000 - 1000 is exactly 60 s and passes, one millisecond less does
    // not. A last time later than the current one fails.
    const Row rows[] = {
        {0, 5, 60, true}, {0, 1700000000000, 60, true}, {1000, 61000, 60, true},
        {1000, 60999, 60, false}, {61000, 1000, 60, false}, {5000, 5000, 0, true},
    };
    for (const Row& r : rows) EXPECT_EQ(Utils::isValidTime(r.last, r.current, r.interval), r.valid) << r.current;
    // 2^62 ms is about 4.6e15 seconds, far more than 32 bits hold, so the call raises instead of
    // giving a wrapped answer.
    EXPECT_THROW(Utils::isValidTime(1, int64_t{1} << 62, 1), std::overflow_error);
}

TEST(UtilWindows, IsValidTimeNowBetweenDateTexts) {
    struct Row {
        const char *last, *now;
        int interval;
        bool valid;
    };
    // Texts are day/month/year. From 28 February to 1 March is two days, 172,800 s, in 2024 but
    // only one in 2023. With an interval of 0 a last time in the future still fails, because the
    // difference is negative.
    const Row rows[] = {
        {"01/02/2024 10:00:00", "01/02/2024 10:01:00", 60, true},
        {"01/02/2024 10:00:00", "01/02/2024 10:00:59", 60, false},
        {"31/12/2023 23:59:30", "01/01/2024 00:00:30", 60, true},   // across a year
        {"28/02/2024 12:00:00", "01/03/2024 12:00:00", 172800, true},  // leap day counted
        {"28/02/2023 12:00:00", "01/03/2023 12:00:00", 172800, false},
        {"02/01/2024 00:00:00", "01/01/2024 00:00:00", 0, false},   // last in the future
    };
    for (const Row& r : rows) EXPECT_EQ(Utils::isValidTimeNowAt(r.last, r.interval, r.now), r.valid) << r.last;
}

TEST(UtilWindows, DateTextMustMatchThePatternExactly) {
    // Each entry breaks one rule: a one-digit day, other separators, a day that April lacks, 29
    // February outside a leap year, hour 24, missing seconds, and no text at all.
    const char* bad[] = {"1/02/2024 10:00:00", "01-02-2024 10:00:00", "31/04/2024 10:00:00",
                         "29/02/2023 10:00:00", "01/02/2024 24:00:00", "01/02/2024 10:00", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Utils::isValidTimeNowAt(text, 1, "01/02/2024 10:00:00"), std::invalid_argument);
    }
    // Text made from the real clock must be readable by the same code, and an interval of 0
    // accepts it at once.
    EXPECT_NO_THROW(Utils::isValidTimeNow(Utils::getStringDateTimeNow(), 0));
    const datetext::Fields f = datetext::ParseExact(Utils::getStringDateTimeNow());
    EXPECT_EQ(datetext::Format(f), datetext::Format(datetext::FromSeconds(datetext::ToSeconds(f))));
}

TEST(UtilWindows, TimeSpanWindowCountsToOneMinuteAheadAtSecondFifteen) {
    struct Row {
        const char* last;
        datetext::Fields now;
        double seconds;
    };
    // The window ends at second 15 of the minute after now, whatever now's own seconds are. At
    // 10:20:40 that is 10:21:15, which is 75 s after 10:20 and 65 s after 10:20:10. A last time
    // without a date is taken to be on now's day, and minute 59 runs on into the next hour or day.
    const Row rows[] = {
        {"10:20", {2024, 5, 6, 10, 20, 40}, 75},
        {"10:20:10", {2024, 5, 6, 10, 20, 0}, 65},
        {"06/05/2024 10:19:15", {2024, 5, 6, 10, 20, 0}, 120},
        {"10:59", {2024, 5, 6, 10, 59, 5}, 75},       // minute 59: into the next hour
        {"23:59", {2024, 5, 6, 23, 59, 5}, 75},       // and into the next day
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.last);
        EXPECT_DOUBLE_EQ(TimeSpanUtil::SecondsToReference(r.last, r.now), r.seconds);
        // An interval equal to the distance is accepted and one second more is not, so the limit
        // is inclusive here too.
        EXPECT_TRUE(TimeSpanUtil::isValidTimeNowAt(r.last, static_cast<int>(r.seconds), r.now));
        EXPECT_FALSE(TimeSpanUtil::isValidTimeNowAt(r.last, static_cast<int>(r.seconds) + 1, r.now));
    }
    EXPECT_THROW(TimeSpanUtil::isValidTimeNowAt("ten past", 1, {}), std::invalid_argument);
    EXPECT_NO_THROW(TimeSpanUtil::main());
}

TEST(UtilLists, SplitAtEveryCommaKeepingEmptyPieces) {
    struct Row {
        const char* in;
        std::vector<std::string> out;
    };
    // Nothing is trimmed or dropped: spaces stay in their pieces, a lone comma gives two empty
    // pieces, and an empty text gives one empty piece, not an empty list.
    const Row rows[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"whole text", {"whole text"}},
        {"", {""}}, {" a , b", {" a ", " b"}}, {",", {"", ""}},
    };
    for (const Row& r : rows) EXPECT_EQ(Utils::convertStringToArray(r.in), r.out) << r.in;
}

TEST(UtilConts, NamesAreTheirOwnValuesExceptCrossData) {
    // Compared as text, since these are C strings and EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(Conts::FLAG_CROSS_LAST_ID, "FLAG_CROSS_LAST_ID");
    EXPECT_STREQ(Conts::LAST_TIME_OPEN_BANNER, "LAST_TIME_OPEN_BANNER");
    EXPECT_STREQ(Conts::CROSS_DATA, "cross_data");
}

class UtilPrefsTest : public GameTestFixture {};

TEST_F(UtilPrefsTest, TypedAccessToTheSystemStore) {
    PlayerPrefsHelper::SetBool("b", true);
    PlayerPrefsHelper::SetInt("i", -7);
    PlayerPrefsHelper::SetFloat("f", 2.5f);
    PlayerPrefsHelper::SetString("s", "x");
    // A bool is kept as an integer, so true reads as 1 from the store itself. Reading through the
    // engine's system store also shows which store the helper writes to.
    EXPECT_EQ(E().systemPrefs().GetInt("b"), 1);
    EXPECT_TRUE(PlayerPrefsHelper::GetBool("b", false));
    // A key that was never set returns the default given by the caller.
    EXPECT_TRUE(PlayerPrefsHelper::GetBool("missing", true));
    EXPECT_EQ(PlayerPrefsHelper::GetInt("i", 0), -7);
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("f", 0), 2.5f);
    EXPECT_EQ(PlayerPrefsHelper::GetString("s", ""), "x");
    PlayerPrefsHelper::clear();
    // The key held -7 before; getting the default of 3 shows that clear removed it.
    EXPECT_EQ(PlayerPrefsHelper::GetInt("i", 3), 3);
}

}  // namespace
