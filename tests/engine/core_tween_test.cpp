// Tweens, sequences and delayed calls on the manual clock, to the exact frame (1/60 s each).
#include <gtest/gtest.h>

#include "engine/core/Ease.h"
#include "engine/scene/Tweens.h"
#include "scene_engine_fixture.h"

namespace tess {
namespace {

using testing::EngineFixture;

// Starts tweens, sequences and delayed calls on nodes of a test world, steps whole frames and
// compares node values and callback frames with exact numbers. A duration of 0.5 s is 30 frames,
// from which the expected frames follow. Callbacks write into counters that the test reads after
// stepping. The later tests end the work early, by killing, completing, pausing or destroying the
// node, and then run further frames to show that nothing fires late or twice.
class TweenTest : public EngineFixture {
protected:
    Node& node_ = World().CreateNode("n");
};

TEST_F(TweenTest, EndsOnTheExactFrameAfterItsDelay) {
    struct Case {
        double delay, duration;
        int endFrame;        // frame whose advance completes it
        int firstMoveFrame;  // first frame the value changes
    };
    // A delay of 0.2 s is used up on frame 12, so a move of 0.5 s first shows on 13 and ends on
    // 42. With no duration the value jumps on frame 12 itself.
    const Case cases[] = {{0, 0.5, 30, 1}, {0.2, 0.5, 42, 13}, {0.2, 0, 12, 12}, {0, 1.0 / 60, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " duration " << c.duration);
        Node& n = World().CreateNode("t");
        // The frame counter is declared outside the loop because the completion callback reads it
        // by reference while the loop steps.
        int completedOn = -1, frame = 0, movedOn = -1;
        tw::LocalMoveX(n, 1, c.duration).SetDelay(c.delay).SetEase(Ease::Linear).OnComplete([&] {
            completedOn = frame;
        });
        for (frame = 1; frame <= 60; ++frame) {
            Frames(1);
            if (movedOn < 0 && n.localPosition.x != 0) movedOn = frame;
        }
        EXPECT_EQ(completedOn, c.endFrame);
        EXPECT_EQ(movedOn, c.firstMoveFrame);
        EXPECT_FLOAT_EQ(n.localPosition.x, 1);
    }
}

TEST_F(TweenTest, MadeDuringAFrameStartsWithTheNextOne) {
    struct Starter : Component {
        int completedOn = -1;
        void Start() override {
            tw::LocalMoveX(GetNode(), 1, 0.5).OnComplete([this] {
                completedOn = static_cast<int>(GetEngine().time.frameCount());
            });
        }
    };
    auto& s = node_.AddComponent<Starter>();
    Frames(40);
    EXPECT_EQ(s.completedOn, 31);  // made in frame 1's Start, advanced by frames 2..31
}

TEST_F(TweenTest, LinearIsHalfwayAtHalfTime) {
    tw::LocalMove(node_, {2, -4, 0}, 0.5).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(node_.localPosition.x, 1, 1e-5);
    EXPECT_NEAR(node_.localPosition.y, -2, 1e-5);
}

TEST(Ease, CurvesAtTellingPoints) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    // The default curve slows towards its end: 0.75 at half time fits 1 - (1 - t)^2.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Default, 0.5f), 0.75f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);               // overshoots before settling
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);                // pulls back before leaving
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.3636f), 1.0f, 1e-3);  // first touch-down
    EXPECT_LT(Evaluate(Ease::OutBounce, 0.5f), 1.0f);
    const Ease all[] = {Ease::Default, Ease::Linear, Ease::OutQuad,   Ease::InQuad,   Ease::InOutQuad,
                        Ease::OutBack, Ease::InBack, Ease::OutBounce, Ease::OutCubic, Ease::InOutSine};
    for (Ease e : all) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
        // A curve that reached 1 only through a special case for t = 1 would jump here and fail.
        EXPECT_NEAR(Evaluate(e, 0.999f), 1, 0.02) << static_cast<int>(e);  // continuous at the end
    }
}

TEST_F(TweenTest, BackEasesLeaveTheRangeAndLandExactly) {
    struct Case {
        Ease ease;
        bool overshoots;  // above the target, else below the start
    };
    for (const Case c : {Case{Ease::OutBack, true}, Case{Ease::InBack, false}}) {
        Node& n = World().CreateNode("b");
        tw::LocalMoveX(n, 1, 0.5).SetEase(c.ease);
        // Both begin at the start value 0, so lo drops only if the node really goes below its
        // start.
        float lo = 0, hi = 0;
        // 30 frames are the whole 0.5 s, so the last check reads the landed value.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            lo = std::min(lo, n.localPosition.x);
            hi = std::max(hi, n.localPosition.x);
        }
        if (c.overshoots)
            EXPECT_GT(hi, 1.05f);
        else
            EXPECT_LT(lo, -0.05f);
        EXPECT_FLOAT_EQ(n.localPosition.x, 1);
    }
}

TEST_F(TweenTest, YoyoTwoLoopsReturnsToTheStart) {
    // A start other than 0 shows that the way back leads to where the tween began, not to the
    // origin.
    node_.localPosition.x = 3;
    int completedOn = -1;
    auto& t = tw::LocalMoveX(node_, 5, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    t.OnComplete([&] { completedOn = static_cast<int>(E().time.frameCount()); });
    Frames(30);
    EXPECT_FLOAT_EQ(node_.localPosition.x, 5);
    // Frame 45 is half of the second loop, which runs from 5 back to 3.
    Frames(15);
    EXPECT_NEAR(node_.localPosition.x, 4, 1e-5);  // on the way back
    Frames(15);
    EXPECT_FLOAT_EQ(node_.localPosition.x, 3);
    // Completion is reported once, after both loops of 30 frames, and not at the turn.
    EXPECT_EQ(completedOn, 60);
    Frames(30);
    EXPECT_FLOAT_EQ(node_.localPosition.x, 3);
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndStopWhenKilled) {
    bool completed = false;
    int updates = 0;
    // A loop count of -1 repeats without end. Each play lasts 15 frames.
    auto& t = tw::LocalRotate(node_, 90, 0.25).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    t.OnComplete([&] { completed = true; }).OnUpdate([&] { ++updates; });
    Frames(600);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsActive());
    // OnUpdate runs once in each frame, also in the frames where a play ends and the next begins.
    EXPECT_EQ(updates, 600);
    EXPECT_NEAR(node_.localRotation, 0, 1e-3);  // 600 frames = 40 whole plays
    // The return value is the number of tweens killed. A plain kill does not run OnComplete, which
    // the checks below confirm.
    EXPECT_EQ(tw::KillTweens(node_), 1);
    Frames(5);
    EXPECT_EQ(updates, 600);
    EXPECT_FALSE(completed);
    EXPECT_EQ(E().tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceOrdersAppendInsertCallbackAndInterval) {
    std::vector<std::pair<std::string, uint64_t>> events;
    auto frame = [&] { return E().time.frameCount(); };
    auto seq = tw::NewSequence(node_);
    auto first = tw::MakeMove(node_, {1, 0, 0}, 0.5);
    first->SetEase(Ease::Linear).OnComplete([&] { events.push_back({"first", frame()}); });
    seq->Append(first);
    seq->AppendCallback([&] { events.push_back({"callback", frame()}); });
    seq->AppendInterval(0.2);
    auto second = tw::MakeScale(node_, 2, 0.25);
    second->OnComplete([&] { events.push_back({"second", frame()}); });
    seq->Append(second);
    // Inserted at a time counted from the start of the sequence, so it runs at 0.1 s, frame 6,
    // although it is added last, and it does not push the others back.
    seq->InsertCallback(0.1, [&] { events.push_back({"inserted", frame()}); });
    seq->OnComplete([&] { events.push_back({"sequence", frame()}); });

    Frames(100);
    // The move ends at 0.5 s, the interval at 0.7 s and the scale at 0.95 s, which is frame 57. On
    // shared frames the order counts too: a child's completion comes before the callback appended
    // after it, and before the completion of the whole sequence.
    const std::vector<std::pair<std::string, uint64_t>> want = {
        {"inserted", 6}, {"first", 30}, {"callback", 30}, {"second", 57}, {"sequence", 57}};
    EXPECT_EQ(events, want);
    EXPECT_FLOAT_EQ(node_.Position().x, 1);
    EXPECT_FLOAT_EQ(node_.localScale.x, 2);
}

TEST_F(TweenTest, LoopingSequenceRestartsFromTheFirstChildsStart) {
    auto seq = tw::NewSequence(node_);
    auto a = tw::MakeMove(node_, {1, 0, 0}, 0.5);
    a->SetEase(Ease::Linear);
    auto b = tw::MakeMove(node_, {2, 0, 0}, 0.5);
    b->SetEase(Ease::Linear);
    seq->Append(a).Append(b);
    int calls = 0;
    seq->AppendCallback([&] { ++calls; });
    seq->SetLoops(2);
    Frames(45);
    // Frame 45 is half way through the second child, which starts from the 1 that the first one
    // left and heads for 2.
    EXPECT_NEAR(node_.Position().x, 1.5, 1e-5);
    Frames(30);  // 15 frames into the second play: back on the first child
    // The first child runs from 0 to 1 again. Had it taken its start from where the node stood at
    // the end of the play, 2, this would read 1.5.
    EXPECT_NEAR(node_.Position().x, 0.5, 1e-5);
    Frames(45);
    EXPECT_FLOAT_EQ(node_.Position().x, 2);
    // The appended callback belongs to the play, so it runs once in each of the two.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Node& other = World().CreateNode("other");
    int aDone = 0, bDone = 0;
    tw::LocalMoveX(node_, 1, 0.5).OnComplete([&] { ++aDone; });
    tw::Scale(node_, 2.0f, 0.5).OnComplete([&] { ++aDone; });
    tw::DelayedCall(
        0.3, [&] { ++aDone; }, node_);
    tw::LocalMoveX(other, 1, 0.5).OnComplete([&] { ++bDone; });
    Frames(10);
    // The move, the scale and the delayed call bound to the node make three. None has ended by
    // frame 10, since the delayed call is due on frame 18.
    EXPECT_EQ(tw::KillTweens(node_), 3);
    EXPECT_FALSE(E().tweens.IsTweening(&node_));
    Frames(60);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_LT(node_.localPosition.x, 1);  // left where it was
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    int done = 0;
    tw::LocalMoveX(node_, 4, 0.5).OnComplete([&] { ++done; });
    Frames(3);
    // With true as second argument the kill applies the end value and runs OnComplete at once. The
    // 60 frames that follow show that it does not run again.
    EXPECT_EQ(tw::KillTweens(node_, true), 1);
    EXPECT_FLOAT_EQ(node_.localPosition.x, 4);
    EXPECT_EQ(done, 1);
    Frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompleteAllRunsCompletionsAndStopsWhatTheyStart) {
    int firstDone = 0, chained = 0, delayed = 0;
    tw::LocalMoveX(node_, 1, 2.0).OnComplete([&] {
        ++firstDone;
        // Started from within a completion, while CompleteAll is at work. It must be stopped
        // without being completed, so y stays 0 and chained is not counted.
        tw::LocalMoveY(node_, 1, 0.1).OnComplete([&] { ++chained; });
    });
    // Bound to the engine and not to a node. CompleteAll runs it long before its 5 s are up.
    tw::DelayedCall(E(), 5, [&] { ++delayed; });
    Frames(2);
    E().tweens.CompleteAll();
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(delayed, 1);
    EXPECT_FLOAT_EQ(node_.localPosition.x, 1);
    EXPECT_EQ(E().tweens.ActiveCount(), 0u);
    Frames(60);
    EXPECT_EQ(chained, 0);
    EXPECT_FLOAT_EQ(node_.localPosition.y, 0);
}

TEST_F(TweenTest, PauseAllHoldsTweensAndDelayedCallsUntilPlayAll) {
    int firedOn = -1, doneOn = -1;
    tw::DelayedCall(E(), 0.5, [&] { firedOn = static_cast<int>(E().time.frameCount()); });
    tw::LocalMoveX(node_, 1, 0.5).SetEase(Ease::Linear).OnComplete([&] {
        doneOn = static_cast<int>(E().time.frameCount());
    });
    Frames(10);
    E().tweens.PauseAll();
    const float held = node_.localPosition.x;
    Frames(100);
    EXPECT_EQ(firedOn, -1);
    EXPECT_FLOAT_EQ(node_.localPosition.x, held);
    E().tweens.PlayAll();
    // Ten frames were played before the pause, so 20 of the 30 remain: 10 + 100 + 20 gives frame
    // 130 for both.
    Frames(30);
    EXPECT_EQ(firedOn, 130);
    EXPECT_EQ(doneOn, 130);
}

TEST_F(TweenTest, TweensIgnoreTimeScale) {
    E().time.timeScale = 0.25f;
    int doneOn = -1;
    tw::LocalMoveX(node_, 1, 0.5).OnComplete([&] { doneOn = static_cast<int>(E().time.frameCount()); });
    Frames(40);
    // If the scale of 0.25 counted, the tween would need 120 frames and doneOn would still be -1.
    EXPECT_EQ(doneOn, 30);
}

TEST_F(TweenTest, BoundWorkDiesSilentlyWithItsNode) {
    Node& doomed = World().CreateNode("doomed");
    Node& child = doomed.CreateChild("child");
    int calls = 0;
    tw::LocalMoveX(doomed, 1, 0.5).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A tween on a child must die too when the parent is destroyed.
    tw::LocalMoveX(child, 1, 0.5).OnComplete([&] { ++calls; });
    tw::DelayedCall(
        0.2, [&] { ++calls; }, doomed);
    auto seq = tw::NewSequence(doomed);
    seq->AppendInterval(0.1).AppendCallback([&] { ++calls; });
    Frames(1);
    World().Destroy(&doomed);
    Frames(1);  // freed at the end of this frame
    EXPECT_EQ(World().Find("doomed"), nullptr);
    // Updates may still run until the node is freed, so the count is taken here and must not grow
    // afterwards.
    const int before = calls;
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_LE(before, 2);  // only the move's updates ran
    EXPECT_EQ(E().tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace tess
