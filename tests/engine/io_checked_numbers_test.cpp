/*
 * Runs the JSON integer readers and the float-to-integer converters against values at and just
 * past their limits. The checked functions give an empty optional for whatever does not fit, while
 * the clamped one returns a number in every case tried here. JSON values are parsed from text
 * first, so the parser picks signed, unsigned or float storage just as it would for real input.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Checked.h"
#include "engine/io/Json.h"

namespace tess {
namespace {

using nlohmann::json;

struct IntCase {
    const char* text;
    std::optional<std::int64_t> asInt;  // read into the range of int
};

// JSON keeps integers above INT64_MAX unsigned; reading those as signed wrapped them to small negatives.
TEST(CheckedNumbers, JsonIntegersOutsideTheRangeAreRefusedNotWrapped) {
    const IntCase cases[] = {
        {"0", 0},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},  // UINT64_MAX, once -1
        {"18446744072709551616", std::nullopt},  // once -1000000000
        {"18446744071562067968", std::nullopt},  // once INT_MIN
        {"9223372036854775808", std::nullopt},
        {"12.5", std::nullopt},
        {"3.0", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const IntCase& c : cases) {
        // No range is passed, so the limits of int apply: 2147483647 is read and 2147483648 is
        // refused. A float such as 3.0 is refused too, because whole floats need an explicit
        // opt-in.
        const auto got = JsonInt<int>(json::parse(c.text));
        if (c.asInt) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, *c.asInt) << c.text;
        } else {
            // The dereference of got is evaluated only when the expectation fails, and then got
            // holds a value.
            EXPECT_FALSE(got.has_value()) << c.text << " read as " << *got;
        }
    }
}

TEST(CheckedNumbers, RangesAndWholeFloatsAreTheCallersChoice) {
    EXPECT_EQ(JsonInt<int>(json::parse("5"), 0, 5), 5);
    EXPECT_FALSE(JsonInt<int>(json::parse("6"), 0, 5));
    EXPECT_FALSE(JsonInt<int>(json::parse("-1"), 0, 5));
    // Cast to signed, UINT64_MAX would be -1 and land inside -5..-1, so the unsigned value must be
    // compared before any cast.
    EXPECT_FALSE(JsonInteger(json::parse("18446744073709551615"), -5, -1));  // a negative range and a huge value

    EXPECT_EQ(JsonInt<int>(json::parse("5000.0"), 0, 10000, WholeFloats::Accepted), 5000);
    EXPECT_EQ(JsonInt<int>(json::parse("5e3"), 0, 10000, WholeFloats::Accepted), 5000);
    EXPECT_FALSE(JsonInt<int>(json::parse("12.5"), 0, 100, WholeFloats::Accepted));
    // 1e300 has no fractional part, so being whole is not enough; the range test has to come
    // before the conversion, which is undefined for such a value.
    EXPECT_FALSE(JsonInt<int>(json::parse("1e300"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                              WholeFloats::Accepted));
    EXPECT_EQ(JsonInt<std::int64_t>(json::parse("9223372036854775807")), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JsonInt<std::uint32_t>(json::parse("4294967295")), 4294967295u);
    EXPECT_FALSE(JsonInt<std::uint32_t>(json::parse("-1")));
}

TEST(CheckedNumbers, FloatToIntConversionsRefuseWhatDoesNotFit) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CheckedFloatToInt<int>(1e9), 1000000000);
    EXPECT_EQ(CheckedFloatToInt<int>(-2.9), -2);
    // The fraction is dropped toward zero before the limit counts: 2147483647.9 becomes 2147483647
    // and fits.
    EXPECT_EQ(CheckedFloatToInt<int>(2147483647.9), 2147483647);
    EXPECT_FALSE(CheckedFloatToInt<int>(1e10));
    EXPECT_FALSE(CheckedFloatToInt<int>(-2147483649.0));
    EXPECT_FALSE(CheckedFloatToInt<int>(inf));
    EXPECT_FALSE(CheckedFloatToInt<int>(std::nan("")));
    // 2^63 is exact as a double but one above INT64_MAX. INT64_MAX itself rounds up to 2^63 as a
    // double, so a plain "<= max" test would let this through. The lower limit, -2^63, is exact
    // and is accepted below.
    EXPECT_FALSE(CheckedFloatToInt<std::int64_t>(9223372036854775808.0));
    EXPECT_EQ(CheckedFloatToInt<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(CheckedFloatToInt<int>(7.0, 0, 5));

    EXPECT_EQ(ClampedFloatToInt<int>(1e10, -100, 100), 100);
    EXPECT_EQ(ClampedFloatToInt<int>(-inf, -100, 100), -100);
    // NaN compares false with everything, so it needs its own rule: it becomes the lower bound.
    EXPECT_EQ(ClampedFloatToInt<int>(std::nan(""), -100, 100), -100);
    EXPECT_EQ(ClampedFloatToInt<int>(42.7, -100, 100), 42);
}

}  // namespace
}  // namespace tess
