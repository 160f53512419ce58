// Two engines in one process (as tests and tools make them) keep their own tweens and calls: a helper
// bound to a node or a component runs on the engine of that node's scene, whichever engine was made last.
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Tweens.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

class Counter : public Component {};

TEST(TwoEngines, NodeAndComponentHelpersRunOnTheirOwnEngine) {
    testing::TestEngine first;
    testing::TestEngine second;  // made last: the one a global would have pointed at
    Node& n = first.World().CreateNode("n");
    Counter& owner = n.AddComponent<Counter>();
    int onNode = 0, onComponent = 0, counted = 0;
    tw::DelayedCall(
        0.25, [&onNode] { ++onNode; }, n);
    tw::DelayedCall(
        0.25, [&onComponent] { ++onComponent; }, owner);
    tw::LocalMoveX(n, 2, 0.25);
    tw::Int([&counted] { return counted; }, [&counted](int v) { counted = v; }, 10, 0.25, owner);
    EXPECT_EQ(first->tweens.ActiveCount(), 4u);
    EXPECT_EQ(second->tweens.ActiveCount(), 0u);

    for (int i = 0; i < 20; ++i) second.Frame();
    EXPECT_EQ(onNode + onComponent, 0) << "the other engine's frames run none of them";
    for (int i = 0; i < 20; ++i) first.Frame();
    EXPECT_EQ(onNode, 1);
    EXPECT_EQ(onComponent, 1);
    EXPECT_EQ(counted, 10);
    EXPECT_FLOAT_EQ(n.localPosition.x, 2);
}

TEST(TwoEngines, KillTweensStopsOnlyTheNodesOwnEngine) {
    testing::TestEngine first;
    testing::TestEngine second;
    Node& a = first.World().CreateNode("a");
    Node& b = second.World().CreateNode("b");
    tw::LocalMoveX(a, 1, 1);
    tw::LocalMoveX(b, 1, 1);
    EXPECT_EQ(tw::KillTweens(a), 1);
    EXPECT_EQ(first->tweens.ActiveCount(), 0u);
    EXPECT_EQ(second->tweens.ActiveCount(), 1u);
}

TEST(TwoEngines, AnUnboundCallIsHandedItsEngine) {
    testing::TestEngine first;
    testing::TestEngine second;
    int fired = 0;
    tw::DelayedCall(*first, 0.1, [&fired] { ++fired; });
    for (int i = 0; i < 10; ++i) second.Frame();
    EXPECT_EQ(fired, 0);
    for (int i = 0; i < 10; ++i) first.Frame();
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tess
