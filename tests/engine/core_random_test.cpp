// The seedable random source: the same seed gives the same game everywhere, ranges hold their ends.
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace tess {
namespace {

// Checks the seeded generator through its output alone. Equal seeds must stay in step, a reseed
// must match a newly built generator, and six draws from one seed are pinned to literal values.
// The range tests draw many values from a fixed seed and check both that none leaves the range and
// that the ends are reached, so a failure repeats on the next run.
TEST(Random, SameSeedSameSequenceAndPinnedValues) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // By now a has drawn 100 values, so matching a fresh generator shows that Seed drops all
    // earlier state.
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(a.NextU32(), fresh.NextU32());
    // Pinned: a change here changes every recorded game and scenario.
    Random pinned(7);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(pinned.Range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{60, 56, 2, 14, 16, 57}));
}

TEST(Random, IntRangeIsHalfOpenAndCoversBothEnds) {
    struct Case {
        int a, b;
    };
    for (const Case c : {Case{0, 3}, Case{-3, 3}, Case{10, 11}, Case{-100, -90}}) {
        Random r(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // The values are already known to lie in [a, b), so b - a distinct ones means that none
        // was missed: {-3, 3} must give six.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
}

TEST(Random, EmptyOrReversedIntRangeGivesA) {
    Random r(5);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(9, 2), 9);
    for (int i = 0; i < 100; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);  // the whole span, no overflow
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIsClosed) {
    Random r(3);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 1.49f);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    const float rev = r.Range(3.0f, 1.0f);  // reversed: still between the two
    EXPECT_GE(rev, 1.0f);
    EXPECT_LE(rev, 3.0f);
}

}  // namespace
}  // namespace tess
