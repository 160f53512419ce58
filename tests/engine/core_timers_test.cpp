// Game-time timed calls (Invoke, InvokeRepeating, CancelInvoke) and frame-spread routines.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Timers.h"
#include "scene_engine_fixture.h"

namespace tess {
namespace {

using testing::EngineFixture;

// Schedules named calls and coroutines on components, steps the engine by whole frames and
// compares the frame numbers or journal entries they leave behind. Timed calls belong to a
// component and are found again by name. Routines run until their first wait and are then resumed
// by the engine's frames. Both must vanish when the owning node is destroyed, which the tests
// confirm by the managers' counts as well as by silence. One test drives a TimerManager directly,
// without an engine, to give it a single long step.
class Owner : public Component {};

class TimedCallTest : public EngineFixture {
protected:
    int Frame() const { return static_cast<int>(engine_->time.frameCount()); }
    // Members are initialised in the order they are declared, so node_ has to stand before owner_,
    // which is added to it.
    Node& node_ = World().CreateNode("owner");
    Owner& owner_ = node_.AddComponent<Owner>();
};

TEST_F(TimedCallTest, InvokeFollowsScaledGameTime) {
    struct Case {
        float timeScale;
        int frame;
    };
    // At 1/60 s a frame, 0.5 s of game time takes 30 frames at scale 1, 60 at scale 0.5 and 15 at
    // scale 2.
    for (const Case c : {Case{1, 30}, Case{0.5f, 60}, Case{2, 15}}) {
        SCOPED_TRACE(c.timeScale);
        E().time.timeScale = c.timeScale;
        // The cases share one engine whose frame count runs on, so each measures from its own
        // start.
        const int start = Frame();
        int firedOn = -1;
        owner_.Invoke("later", 0.5, [&] { firedOn = Frame() - start; });
        EXPECT_TRUE(owner_.IsInvoking("later"));
        Frames(80);
        EXPECT_EQ(firedOn, c.frame);
        EXPECT_FALSE(owner_.IsInvoking("later"));
    }
}

TEST_F(TimedCallTest, RepeatingCallsKeepTheirRateAndStopWhenCancelled) {
    std::vector<int> tick, tock;
    owner_.InvokeRepeating("tick", 0.1, 0.25, [&] { tick.push_back(Frame()); });
    owner_.InvokeRepeating("tock", 0, 0.5, [&] { tock.push_back(Frame()); });
    Frames(60);
    // The first call comes at 0.1 s, frame 6, then one every 0.25 s, which is 15 frames.
    EXPECT_EQ(tick, (std::vector<int>{6, 21, 36, 51}));
    // With no delay the first call still waits for the next frame to advance, but the rate counts
    // from the time of scheduling: 30 and 60, not 31 and 61.
    EXPECT_EQ(tock, (std::vector<int>{1, 30, 60}));
    owner_.CancelInvoke("tick");
    EXPECT_FALSE(owner_.IsInvoking("tick"));
    EXPECT_TRUE(owner_.IsInvoking("tock"));
    // This reaches frame 90. An uncancelled tick would have run at 66 and 81, while tock gets its
    // fourth call at 90.
    Frames(30);
    EXPECT_EQ(tick.size(), 4u);
    EXPECT_EQ(tock.size(), 4u);
    owner_.CancelInvoke();
    Frames(60);
    EXPECT_EQ(tock.size(), 4u);
}

TEST_F(TimedCallTest, DueInCountsDownToTheNextRepeatAndIsEmptyWithoutACall) {
    EXPECT_FALSE(owner_.InvokeDueIn("tick").has_value());
    owner_.InvokeRepeating("tick", 2.0, 1.0, [] {});
    EXPECT_NEAR(*owner_.InvokeDueIn("tick"), 2.0, 1e-9);
    // 150 frames make 2.5 s and the next call is due at 3 s, so 0.5 s remains.
    Frames(150);  // past the first call at 2 s, half way to the next
    EXPECT_NEAR(*owner_.InvokeDueIn("tick"), 0.5, 1e-6);
    owner_.CancelInvoke("tick");
    EXPECT_FALSE(owner_.InvokeDueIn("tick").has_value());
}

TEST_F(TimedCallTest, ACallCanCancelItselfAndOthersDueInTheSameFrame) {
    int self = 0, victim = 0;
    owner_.InvokeRepeating("self", 0.1, 0.1, [&] {
        // Cancels the call from inside its own callback. Left alone it would run about 20 times in
        // these 120 frames.
        if (++self == 3) owner_.CancelInvoke("self");
    });
    // Scheduled before the victim and due at the same time, so it runs first and the victim must
    // be skipped although it is already due.
    owner_.Invoke("killer", 0.5, [&] { owner_.CancelInvoke("victim"); });
    owner_.Invoke("victim", 0.5, [&] { ++victim; });  // due in the same frame, scheduled later
    Frames(120);
    EXPECT_EQ(self, 3);
    EXPECT_EQ(victim, 0);
}

TEST_F(TimedCallTest, CallsDieWithTheirOwner) {
    int fired = 0;
    owner_.Invoke("once", 0.5, [&] { ++fired; });
    owner_.InvokeRepeating("again", 0.1, 0.1, [&] { ++fired; });
    // Three frames are 0.05 s, short of the earliest call at 0.1 s, so nothing may have fired
    // before the node goes.
    Frames(3);
    World().Destroy(&node_);
    Frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(E().timers.Count(), 0u);
}

TEST(TimerManager, LongFrameRunsEveryDueRepeatInOrder) {
    TimerManager timers;
    std::vector<std::string> order;
    timers.InvokeRepeating(nullptr, "a", 0, 0.1, 0.1, [&] { order.push_back("a"); });
    timers.Invoke(nullptr, "b", 0, 0.25, [&] { order.push_back("b"); });
    timers.Advance(0.35);
    // One step covers the due times 0.1, 0.2, 0.25 and 0.3. Calls are merged by due time, so b
    // falls between the second and third a, and the repeat is not cut to one run per step.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a", "b", "a"}));
}

// ---- routines ----

struct Flags {
    std::vector<std::string> journal;
    bool ready = false;
    bool frameFreed = false;
};

bool Has(const Flags& f, const std::string& entry) {
    return std::find(f.journal.begin(), f.journal.end(), entry) != f.journal.end();
}

// Sets a flag when the routine's frame is destroyed, finished or not.
struct FreedGuard {
    Flags* f;
    ~FreedGuard() { f->frameFreed = true; }
};

Routine EndOfFrameRoutine(Flags* f) {
    f->journal.push_back("routine.begin");
    co_await WaitForEndOfFrame();
    f->journal.push_back("routine.endOfFrame");
    co_await NextFrame();
    f->journal.push_back("routine.nextFrame");
}

Routine SecondsRoutine(Flags* f, Engine* e, std::vector<int>* frames) {
    co_await WaitForSeconds(0.5);
    frames->push_back(static_cast<int>(e->time.frameCount()));
    co_await WaitForSecondsRealtime(0.5);
    frames->push_back(static_cast<int>(e->time.frameCount()));
    f->journal.push_back("done");
}

Routine UntilRoutine(Flags* f) {
    // The predicate runs again in later frames, so it copies the pointer f and reads the flag
    // afresh through it.
    co_await WaitUntil([f] { return f->ready; });
    f->journal.push_back("ready");
}

Routine GuardedRoutine(Flags* f) {
    // The guard lives in the coroutine frame, so destroying a suspended routine runs its
    // destructor without the code after the wait.
    FreedGuard guard{f};
    co_await WaitForSeconds(0.2);
    f->journal.push_back("survived");
}

class Host : public Component {
public:
    explicit Host(Flags* f) : f_(f) {}
    void Update() override { f_->journal.push_back("update"); }

private:
    Flags* f_;
};

class RoutineTest : public EngineFixture {
protected:
    Flags flags_;
    Node& node_ = World().CreateNode("host");
    Host& host_ = node_.AddComponent<Host>(&flags_);
};

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFramesUpdates) {
    Frames(1);  // the host has started
    // Drops the update logged by the starting frame, so the journal holds only what follows.
    flags_.journal.clear();
    host_.StartRoutine(EndOfFrameRoutine(&flags_));
    EXPECT_EQ(flags_.journal, (std::vector<std::string>{"routine.begin"}));  // runs at once to its first wait
    Frames(2);
    // Both waits resume after the host's Update of their frame: the first in the same frame's end,
    // the second one frame later.
    EXPECT_EQ(flags_.journal, (std::vector<std::string>{"routine.begin", "update", "routine.endOfFrame", "update",
                                                        "routine.nextFrame"}));
}

TEST_F(RoutineTest, SecondsFollowGameTimeAndRealtimeDoesNot) {
    E().time.timeScale = 2;
    std::vector<int> frames;
    host_.StartRoutine(SecondsRoutine(&flags_, &E(), &frames));
    Frames(60);
    // At scale 2 the game-time wait takes 15 frames. The realtime wait ignores the scale and takes
    // 30 more, ending on 45.
    EXPECT_EQ(frames, (std::vector<int>{15, 45}));
    EXPECT_TRUE(Has(flags_, "done"));
}

TEST_F(RoutineTest, WaitUntilIsCheckedEachFrame) {
    host_.StartRoutine(UntilRoutine(&flags_));
    Frames(10);
    EXPECT_FALSE(Has(flags_, "ready"));
    flags_.ready = true;
    Frames(1);
    EXPECT_EQ(flags_.journal.back(), "ready");
    EXPECT_EQ(E().routines.Count(), 0u);
}

TEST_F(RoutineTest, DiesWithItsOwnerWithoutResuming) {
    host_.StartRoutine(GuardedRoutine(&flags_));
    // The wait of 0.2 s needs 12 frames, so the routine is still suspended when its owner is
    // destroyed.
    Frames(2);
    World().Destroy(&node_);
    Frames(30);
    EXPECT_FALSE(Has(flags_, "survived"));
    EXPECT_TRUE(flags_.frameFreed);
    EXPECT_EQ(E().routines.Count(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatOwner) {
    Flags other;
    Node& n2 = World().CreateNode("other");
    Host& h2 = n2.AddComponent<Host>(&other);
    host_.StartRoutine(GuardedRoutine(&flags_));
    h2.StartRoutine(GuardedRoutine(&other));
    host_.StopAllRoutines();
    // No frame has run since the stop, so the coroutine frame must be freed within the call
    // itself.
    EXPECT_TRUE(flags_.frameFreed);
    Frames(20);
    EXPECT_TRUE(Has(other, "survived"));
    EXPECT_FALSE(Has(flags_, "survived"));
}

}  // namespace
}  // namespace tess
