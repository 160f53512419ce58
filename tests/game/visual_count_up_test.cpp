// The count-up of the score and best labels: its time, a count that replaces another, and a count whose
// component is gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/visual/CountUp.h"
#include "engine/scene/Component.h"

namespace {

// Checks a count-up that runs for one second on the game clock and reports each value through a
// callback. Counter owns the CountUp and logs what it shows; tests start a count, advance time and
// compare the log with Value(). The log can also go to a vector outside the component, which stays
// readable after the component is destroyed.
class Counter : public tess::Component {
public:
    std::vector<int> shown;
    std::vector<int>* alsoTo = nullptr;  // outlives the component
    // Declared last, so it is destroyed before the members its callback uses.
    CountUp count{*this, 1.0, [this](int v) {
                      shown.push_back(v);
                      if (alsoTo) alsoTo->push_back(v);
                  }};
};

class CountUpTest : public GameTestFixture {
protected:
    Counter& Make() { return World().CreateNode("Counter").AddComponent<Counter>(); }
};

TEST_F(CountUpTest, ReachesTheTargetInItsTimeThroughValuesInBetween) {
    Counter& c = Make();
    c.count.CountTo(600);
    Seconds(0.5);
    EXPECT_GT(c.count.Value(), 0);
    EXPECT_LT(c.count.Value(), 600);
    Seconds(0.55);
    EXPECT_EQ(c.count.Value(), 600);
    EXPECT_EQ(c.shown.back(), 600);
    EXPECT_FALSE(c.count.Running().IsActive());
}

TEST_F(CountUpTest, ANewCountStartsFromTheValueShownAndReplacesTheRunningOne) {
    Counter& c = Make();
    c.count.CountTo(1000);
    Seconds(0.5);
    const int halfway = c.count.Value();
    ASSERT_GT(halfway, 0);
    c.count.CountTo(0);
    Step(1);
    EXPECT_LE(c.count.Value(), halfway);
    Seconds(1.05);
    EXPECT_EQ(c.count.Value(), 0);
    for (size_t i = 1; i < c.shown.size(); ++i) {
        // A drop marks where the second count took over; a larger value before it would mean the
        // first count had kept running.
        if (c.shown[i - 1] > c.shown[i]) {
            EXPECT_LE(c.shown[i - 1], halfway) << "the first count stopped";
        }
    }
}

TEST_F(CountUpTest, ShowAndSetValueMoveTheStartOfTheNextCount) {
    Counter& c = Make();
    c.count.Show(40);
    EXPECT_EQ(c.shown, std::vector<int>{40});
    c.count.SetValue(70);
    EXPECT_EQ(c.shown, std::vector<int>{40}) << "shown only with the next count";
    c.count.CountTo(70);
    Seconds(1.05);
    EXPECT_EQ(c.shown.back(), 70);
    // Counting from 70 to 70 has no values in between; a start from 40 would show some.
    for (int v : c.shown) EXPECT_TRUE(v == 40 || v == 70) << v;
}

TEST_F(CountUpTest, ACountWhoseComponentIsGoneStops) {
    std::vector<int> shown;
    Counter& c = Make();
    c.alsoTo = &shown;
    c.count.CountTo(500);
    Seconds(0.3);
    World().Destroy(&c.GetNode());
    Step(1);
    const size_t before = shown.size();
    // These two guards prove the count was under way when its component died.
    ASSERT_GT(before, 0u);
    ASSERT_LT(shown.back(), 500);
    Seconds(1.0);
    EXPECT_EQ(shown.size(), before);
}

}  // namespace
