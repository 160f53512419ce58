// Each server keeps copies of the boards' top rows and Redis sends the rows only when they are not
// the copy's: the copies must follow every change another server makes, and never be taken for the
// rows of a Redis that was emptied and filled again.
#include <gtest/gtest.h>

#include "RedisProcess.h"
#include "StoreFixture.h"
#include "src/RedisScoreStore.h"

namespace tess::scores::testing {
namespace {

class RedisTopRows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(redis_.Start()) << redis_.error(); }

    static std::vector<std::string> TopAfter(RedisScoreStore& store, const Submission& submission) {
        const auto result = store.Submit(submission);
        EXPECT_TRUE(result.outcome.ok()) << result.outcome.error;
        return Names(result.top);
    }

    RedisProcess redis_;
};

TEST_F(RedisTopRows, FollowWhatAnotherServerChanges) {
    RedisScoreStore a(redis_.Settings());
    RedisScoreStore b(redis_.Settings());
    EXPECT_EQ(TopAfter(a, Sub("d1", 500, "One")), (std::vector<std::string>{"One"}));
    EXPECT_EQ(TopAfter(a, Sub("d1", 0, "One")), (std::vector<std::string>{"One"}));
    TopAfter(b, Sub("d2", 900, "Two"));
    EXPECT_EQ(TopAfter(a, Sub("d1", 0, "One")), (std::vector<std::string>{"Two", "One"}));
    TopAfter(b, Sub("d2", 0, "Renamed"));
    EXPECT_EQ(TopAfter(a, Sub("d1", 0, "One")), (std::vector<std::string>{"Renamed", "One"}));
    ASSERT_TRUE(b.Remove("d2").outcome.ok());
    EXPECT_EQ(TopAfter(a, Sub("d1", 0, "One")), (std::vector<std::string>{"One"}));
}

TEST_F(RedisTopRows, AreNotTakenForThoseOfARedisEmptiedSince) {
    RedisScoreStore a(redis_.Settings());
    RedisScoreStore b(redis_.Settings());
    // The emptied Redis is filled the same way again, as after a restart without its data: its counts
    // come back to the same values, with other rows.
    for (const char* life : {"before", "after"}) {
        SCOPED_TRACE(life);
        for (int i = 0; i < kTopCount; ++i) TopAfter(b, Sub("d" + std::to_string(i), 1000 - i, life));
        const auto top = TopAfter(a, Sub("low", 1, "Low"));
        ASSERT_EQ(top.size(), static_cast<std::size_t>(kTopCount));
        EXPECT_EQ(top.front(), std::string(life));
        ASSERT_TRUE(redis_.Command({"FLUSHALL"}));
    }
}

}  // namespace
}  // namespace tess::scores::testing
