// Component calls, deferred destroy and scene loads.
#include <gtest/gtest.h>

#include "scene_engine_fixture.h"

namespace tess {
namespace {

using testing::EngineFixture;
using testing::Probe;
using Journal = std::vector<std::string>;

// Every test here has Probe components write their calls into one journal and compares the whole
// list, so a missing, extra or misplaced call fails as surely as a wrong one. Tests that care only
// about a later phase run a frame first and clear the journal.
class LifecycleTest : public EngineFixture {
protected:
    Journal journal_;
};

TEST_F(LifecycleTest, AwakeAtOnceStartBeforeTheFirstUpdate) {
    Node& n = World().CreateNode("n");
    // No tag name is passed, so the entries are the bare call names without a "name." prefix.
    n.AddComponent<Probe>(&journal_);
    EXPECT_EQ(journal_, (Journal{"Awake"}));
    Frames(2);
    EXPECT_EQ(journal_, (Journal{"Awake", "Start", "Update", "Update"}));
}

TEST_F(LifecycleTest, InactiveNodesStartOnlyOnceActivated) {
    Node& parent = World().CreateNode("parent");
    Node& child = parent.CreateChild("child");
    auto& p = child.AddComponent<Probe>(&journal_);
    // Only the parent is switched off, after the child's Awake has run. The child's own flag stays
    // on, so it is the ancestor's state that holds back Start and Update for the three frames.
    parent.SetActive(false);
    Frames(3);
    EXPECT_FALSE(p.HasStarted());
    EXPECT_EQ(journal_, (Journal{"Awake"}));
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"Awake", "Start", "Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal* journal) : j(journal) {}
        void Update() override {
            // The frame counter reads 1 during the first frame, so exactly one child is made. Its
            // Awake runs inside this call, while Start and Update wait for frame 2.
            if (GetEngine().time.frameCount() == 1) GetNode().CreateChild("late").AddComponent<Probe>(j, "late");
        }
    };
    World().CreateNode("s").AddComponent<Spawner>(&journal_);
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"late.Awake"}));
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"late.Awake", "late.Start", "late.Update"}));
}

// Destroys `victim` during its Update and checks, later in the same frame, that it is still there.
struct Destroyer : Component {
    Node* victim = nullptr;
    bool stillThereAfter = false;
    void Update() override {
        // The test sets the victim after adding the component; until then, and again after the one
        // request, Update does nothing.
        if (!victim) return;
        GetNode().GetScene().Destroy(victim);
        GetNode().GetScene().Destroy(victim);  // twice: still one OnDestroy
        stillThereAfter = GetNode().GetScene().Find("victim") != nullptr;
        // Forgotten at once, because the node is gone after this frame and later updates would
        // pass on a dangling pointer.
        victim = nullptr;
    }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    Node& victim = World().CreateNode("victim");
    Node& child = victim.CreateChild("child");
    victim.AddComponent<Probe>(&journal_, "victim");
    child.AddComponent<Probe>(&journal_, "child");
    // The references turn false when their nodes are destroyed, so they can still be asked where
    // `victim` and `child` themselves may no longer be touched.
    Ref<Node> victimRef(&victim), childRef(&child);
    Frames(1);
    auto& d = World().CreateNode("destroyer").AddComponent<Destroyer>();
    d.victim = &victim;
    journal_.clear();
    Frames(1);  // the destroyer updates after the probes (creation order) and destroys
    EXPECT_TRUE(d.stillThereAfter);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World().Find("child"), nullptr);
    // Both nodes still get their Update in the frame that destroys them; then the parent's
    // OnDestroy comes before the child's.
    EXPECT_EQ(journal_, (Journal{"victim.Update", "child.Update", "victim.OnDestroy", "child.OnDestroy"}));
    Frames(2);
    EXPECT_EQ(journal_.size(), 4u);
}

TEST_F(LifecycleTest, OnApplicationPauseReachesEveryComponent) {
    World().CreateNode("a").AddComponent<Probe>(&journal_, "a");
    // The probe sits one level down under a node without one, so the call has to descend the
    // hierarchy to reach it.
    World().CreateNode("b").CreateChild("c").AddComponent<Probe>(&journal_, "c");
    Frames(1);
    journal_.clear();
    E().ApplicationPause(true);
    E().ApplicationPause(false);
    EXPECT_EQ(journal_, (Journal{"a.Pause", "c.Pause", "a.Resume", "c.Resume"}));
}

class SceneLoadTest : public LifecycleTest {
protected:
    SceneLoadTest() {
        // The builder runs when the load is carried out, not here, so A.Awake marks the moment the
        // scene's nodes are made.
        E().RegisterScene("A", [this](Scene& s) { s.CreateNode("fromA").AddComponent<Probe>(&journal_, "A"); });
        E().RegisterScene("B", [this](Scene& s) { s.CreateNode("fromB").AddComponent<Probe>(&journal_, "B"); });
    }
};

TEST_F(SceneLoadTest, LoadsByNameAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    EXPECT_TRUE(E().LoadScene("A"));
    Frames(1);
    ASSERT_EQ(E().ActiveSceneName(), "A");
    Node& keeper = World().CreateNode("keeper");
    auto& kept = keeper.AddComponent<Probe>(&journal_, "keep");
    World().DontDestroyOnLoad(keeper);
    Frames(1);
    journal_.clear();

    EXPECT_TRUE(E().LoadScene("B"));
    EXPECT_EQ(E().ActiveSceneName(), "A");  // not before the frame ends
    EXPECT_NE(World().Find("fromA"), nullptr);
    Frames(1);
    EXPECT_EQ(E().ActiveSceneName(), "B");
    EXPECT_EQ(World().Find("fromA"), nullptr);
    EXPECT_NE(World().Find("fromB"), nullptr);
    ASSERT_EQ(World().Find("keeper"), &keeper);
    // The old scene is updated once more, then destroyed before the new one is built. The kept
    // node gets neither OnDestroy nor a second Awake, and B has no Start yet because the load
    // follows the frame's updates.
    EXPECT_EQ(journal_, (Journal{"A.Update", "keep.Update", "A.OnDestroy", "B.Awake"}));
    const int before = kept.updates;
    Frames(1);
    EXPECT_EQ(kept.updates, before + 1);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedAndNothingChanges) {
    E().LoadScene("A");
    Frames(1);
    EXPECT_FALSE(E().LoadScene("Nowhere"));
    // A refused name must not leave a load waiting, which would show only at the end of a frame.
    Frames(1);
    EXPECT_EQ(E().ActiveSceneName(), "A");
    EXPECT_NE(World().Find("fromA"), nullptr);
}

}  // namespace
}  // namespace tess
