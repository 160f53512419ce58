// Skeleton animations: the data format, key interpolation, track 0 with loops and completion events,
// freeze, and the components' behaviour with missing data.
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/UIDraw.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

// Skeleton shared by the tests below. The eye is listed second but has the lower order, so list
// order and draw order differ. The body's position keys end at 0.5 and its rotation keys start
// there, which gives times both after a last key and before a first one. "idle" states no
// duration, so that has to come from its keys.
const char* kSkeleton = R"({
  "parts": [
    {"name": "body", "sprite": "body", "position": [0, 0], "order": 1},
    {"name": "eye", "position": [0.5, 0.5], "color": [1, 0, 0, 1], "order": 0}
  ],
  "animations": {
    "walk": {
      "duration": 1.0,
      "tracks": {
        "body": {"position": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [2, 4]}],
                 "rotation": [{"t": 0.5, "v": 90}, {"t": 1.0, "v": 0}],
                 "sprite": [{"t": 0.25, "v": "body2"}]},
        "eye": {"color": [{"t": 0, "v": [0, 0, 0, 1]}, {"t": 1, "v": [1, 1, 1, 1]}],
                "alpha": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}
      }
    },
    "idle": {"tracks": {"eye": {"scale": [{"t": 0, "v": [1, 1]}, {"t": 2, "v": [3, 3]}]}}}
  }
})";

// Parses the text anew on each call, so no two tests share a skeleton object. If the format is
// refused, the parser's own message appears in the failure.
std::shared_ptr<const SkeletonData> Data() {
    std::string error;
    auto json = nlohmann::json::parse(kSkeleton);
    auto d = SkeletonData::FromJson(json, &error);
    EXPECT_TRUE(d.has_value()) << error;
    return std::make_shared<const SkeletonData>(std::move(*d));
}

// Samples "walk" at its keys and between them and compares each pose with values worked out by
// hand, then checks the duration, the draw order and the setup pose.
TEST(SkeletonFormat, KeysInterpolateLinearlyHoldSetupBeforeAndLastValueAfter) {
    auto data = Data();
    const AnimationData* walk = data->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    struct Case {
        float t;
        Vec2 bodyPos;
        float bodyRot;
        std::string bodySprite;
        float eyeG, eyeA;
    };
    // At 0.25 the body is halfway from (0, 0) to (2, 4), hence (1, 2), and the sprite switches at
    // its key without blending. At 0.75 the rotation is halfway from 90 to 0, hence 45, while the
    // position holds its last key.
    const Case cases[] = {
        {0.0f, {0, 0}, 0, "body", 0, 0},  // rotation has no key yet: setup value
        {0.25f, {1, 2}, 0, "body2", 0.25f, 0.25f},
        {0.5f, {2, 4}, 90, "body2", 0.5f, 0.5f},
        {0.75f, {2, 4}, 45, "body2", 0.75f, 0.75f},
        {1.0f, {2, 4}, 0, "body2", 1, 1},
    };
    // One vector serves every sample, so a value left over from the previous time would show up as
    // a wrong pose.
    std::vector<PartPose> pose;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        data->Sample(walk, c.t, pose);
        ASSERT_EQ(pose.size(), 2u);
        EXPECT_FLOAT_EQ(pose[0].position.x, c.bodyPos.x);
        EXPECT_FLOAT_EQ(pose[0].position.y, c.bodyPos.y);
        EXPECT_FLOAT_EQ(pose[0].rotation, c.bodyRot);
        EXPECT_EQ(pose[0].sprite, c.bodySprite);
        EXPECT_FLOAT_EQ(pose[1].color.g, c.eyeG);
        EXPECT_FLOAT_EQ(pose[1].color.a, c.eyeA);   // alpha applies after colour
        EXPECT_FLOAT_EQ(pose[1].position.x, 0.5f);  // untouched: setup
    }
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 2);  // from the last key
    // The result holds part indices: the eye is index 1 with order 0, the body index 0 with order
    // 1.
    EXPECT_EQ(data->DrawOrder(pose), (std::vector<size_t>{1, 0}));
    // Without an animation, Sample gives the setup pose.
    data->Sample(nullptr, 0, pose);
    EXPECT_EQ(pose[1].sprite, "eye");  // the sprite defaults to the part name
}

// Each case breaks one rule of the format, and the error must contain the given fragment so that a
// data author can find the faulty member.
TEST(SkeletonFormat, MalformedDataIsRefusedWithTheMemberNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // 1e39 still parses as a double but lies beyond a float's maximum of about 3.4e38, so the
    // refusal has to come from the range check and not from the JSON parser.
    const Case cases[] = {
        {R"([1, 2])", "object"},
        {R"({"animations": {}})", "parts"},
        {R"({"parts": [{"name": "a", "position": [1]}]})", "parts[0].position"},
        {R"({"parts": [{"name": "a"}, {"name": "a"}]})", "duplicate"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"tracks": {"b": {}}}}})", "no such part"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"tracks": {"a": {"rotation": [{"t": -1, "v": 0}]}}}}})",
         "negative"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"tracks": {"a": {"sprite": [{"t": 0, "v": 3}]}}}}})",
         "sprite"},
        // Numbers that do not fit their field: converting them would be undefined behaviour.
        {R"({"parts": [{"name": "a", "order": 1e10}]})", "parts[0].order: out of range"},
        {R"({"parts": [{"name": "a", "order": -1e300}]})", "parts[0].order: out of range"},
        {R"({"parts": [{"name": "a", "rotation": 1e300}]})", "parts[0].rotation: out of range"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"tracks": {"a": {"alpha": [{"t": 1e39, "v": 0}]}}}}})",
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // Each text is valid JSON, so parse succeeds and the refusal tested here is FromJson's
        // own.
        EXPECT_FALSE(SkeletonData::FromJson(nlohmann::json::parse(c.json), &error).has_value());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Completion is counted per loop end crossed, not per Update call, and time past an end carries
// into the next loop.
TEST(AnimationTrack, LoopingAnimationCompletesAtEveryLoopEnd) {
    AnimationState state(Data());
    std::vector<std::string> done;
    state.complete = [&](const std::string& name) { done.push_back(name); };
    ASSERT_TRUE(state.SetAnimation(0, "walk", true));
    // Three steps reach 0.75, short of the end at 1; the fourth lands exactly on it and wraps the
    // time to 0. Quarters are exact in binary, so no rounding can shift the end.
    for (int i = 0; i < 3; ++i) state.Update(0.25f);
    EXPECT_TRUE(done.empty());
    state.Update(0.25f);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_FLOAT_EQ(state.AnimationTime(), 0);
    // Starting from 0, a step of 2.5 passes the ends at 1 and 2 and leaves 0.5.
    state.Update(2.5f);  // two more ends in one step
    EXPECT_EQ(done, (std::vector<std::string>{"walk", "walk", "walk"}));
    EXPECT_FLOAT_EQ(state.AnimationTime(), 0.5f);

    // At double speed a step of 0.25 counts as 0.5, which takes the time from 0.5 to the next end
    // and gives the fourth completion.
    state.timeScale = 2;
    state.Update(0.25f);
    EXPECT_EQ(done.size(), 4u);
}

// Without looping, the time stops at the duration and later updates neither move it nor report the
// end again.
TEST(AnimationTrack, OneShotCompletesOnceAndHoldsItsLastPose) {
    AnimationState state(Data());
    int done = 0;
    state.complete = [&](const std::string&) { ++done; };
    state.SetAnimation(0, "walk", false);
    state.Update(0.75f);
    // This step would reach 1.5, so it crosses the end, reports it and is held at 1; the 5 s step
    // after it adds nothing.
    state.Update(0.75f);
    state.Update(5);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(state.AnimationTime(), 1);
    std::vector<PartPose> pose;
    state.Apply(pose);
    // The eye's alpha key at 1 s is 1, so the last pose is still applied after the end.
    EXPECT_FLOAT_EQ(pose[1].color.a, 1);
    state.SetAnimation(0, "walk", false);  // starting it again completes again
    state.Update(1);
    EXPECT_EQ(done, 2);
}

// The handler calls back into the state while Update is still working through loop ends, so Update
// must notice the change and stop counting ends of the replaced animation.
TEST(AnimationTrack, CompletionHandlerMayReplaceTheAnimation) {
    AnimationState state(Data());
    std::vector<std::string> done;
    state.complete = [&](const std::string& name) {
        done.push_back(name);
        if (name == "walk") state.SetAnimation(0, "idle", true);
    };
    state.SetAnimation(0, "walk", true);
    state.Update(3.5f);  // three ends of walk, but the first one switches to idle
    EXPECT_EQ(done, (std::vector<std::string>{"walk"}));
    EXPECT_EQ(state.CurrentName(), "idle");
    // The 2.5 s left over after walk's first end is dropped, not played into idle.
    EXPECT_FLOAT_EQ(state.AnimationTime(), 0);
}

// A refused request does not leave the previous animation running: walk is playing when "run" is
// asked for, and the track is empty afterwards. A later valid request clears the failure.
TEST(AnimationTrack, UnknownNameOrTrackIsRefusedAndEmptiesTheTrack) {
    testing::TestEngine quietLog;  // captures the log lines
    AnimationState state(Data());
    state.SetAnimation(0, "walk", true);
    EXPECT_FALSE(state.SetAnimation(0, "run", true));
    EXPECT_TRUE(state.Failed());
    EXPECT_FALSE(state.HasAnimation());
    state.Update(1);  // nothing to play, nothing to throw
    EXPECT_FALSE(state.SetAnimation(1, "walk", true));
    // One line for the unknown name and one for track 1; the Update on the empty track adds none.
    EXPECT_EQ(Log::TakeCaptured().size(), 2u);
    EXPECT_TRUE(state.SetAnimation(0, "walk", true));
    EXPECT_FALSE(state.Failed());
}

// Gives each component test a fresh engine with the sprites the skeleton names and a tagged main
// camera for the world draws.
class SkeletonComponentTest : public ::testing::Test {
protected:
    SkeletonComponentTest() {
        engine.AddSprite("body", 200, 200);  // 1 x 1 world units at 200 pixels per unit
        engine.AddSprite("body2", 200, 200);
        // At 200 pixels per unit the eye is half a unit wide, which the expected widths below
        // build on.
        engine.AddSprite("eye", 100, 100);
        Node& cam = engine.World().CreateNode("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
    }
    // Collects the world's quads in the renderer's order. Tests run a frame first, so the
    // components have started before anything is collected.
    std::vector<DrawQuad> Draws() {
        std::vector<DrawQuad> out;
        engine->renderer().Collect(engine.World(), out);
        return out;
    }
    testing::TestEngine engine;
};

// freeze has to stop both ways of moving time, the engine's frame and a direct Advance, and must
// not let the held time be caught up later.
TEST_F(SkeletonComponentTest, FrameAdvancesUnlessFrozenAndFreezeAlsoHoldsManualAdvance) {
    Node& n = engine.World().CreateNode("skeleton");
    auto& s = n.AddComponent<SkeletonAnimation>();
    s.SetSkeletonData(Data());
    s.State().SetAnimation(0, "walk", true);
    int done = 0;
    s.State().complete = [&](const std::string&) { ++done; };
    for (int i = 0; i < 4; ++i) engine.Frame(0.125);  // the first frame starts it, three advance it
    EXPECT_FLOAT_EQ(s.State().AnimationTime(), 0.5f);
    EXPECT_FLOAT_EQ(s.Pose()[0].position.x, 2);

    s.freeze = true;
    // Either of these half-second steps would take the time from 0.5 to the end, so an unchanged
    // time and no completion show that both were held.
    engine.Frame(0.5);
    s.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.State().AnimationTime(), 0.5f);
    EXPECT_EQ(done, 0);

    s.freeze = false;
    // Resumes from 0.5 and reaches the end once; catching up on the frozen second as well would
    // give a second completion.
    engine.Frame(0.5);
    EXPECT_EQ(done, 1);
}

// With autoUpdate off, frames leave the time alone, and advancing is separate from posing: Advance
// moves the time, and the pose changes only at ApplyPose.
TEST_F(SkeletonComponentTest, ManualDriverDecidesWhenThePoseChanges) {
    Node& n = engine.World().CreateNode("skeleton");
    auto& s = n.AddComponent<SkeletonAnimation>();
    s.SetSkeletonData(Data());
    s.autoUpdate = false;
    s.State().SetAnimation(0, "walk", true);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(s.State().AnimationTime(), 0);
    // At 0.25 the body's x is 1, halfway to its key of 2, so the pose still reading 0 shows that
    // only the time has moved.
    s.Advance(0.25f);
    EXPECT_FLOAT_EQ(s.Pose()[0].position.x, 0);  // not applied yet
    s.ApplyPose();
    EXPECT_FLOAT_EQ(s.Pose()[0].position.x, 1);
}

// No animation is set, so the setup pose is drawn. The numbers check that node position, node
// scale and component colour all reach the quads.
TEST_F(SkeletonComponentTest, WorldSkeletonDrawsItsPartsInOrderAtTheNodesTransform) {
    Node& n = engine.World().CreateNode("skeleton");
    n.localPosition = {1, 0, 0};
    n.localScale = {2, 2, 1};
    auto& s = n.AddComponent<SkeletonAnimation>();
    s.SetSkeletonData(Data());
    s.color = {1, 1, 1, 0.5f};
    engine.Frame();
    const auto quads = Draws();
    ASSERT_EQ(quads.size(), 2u);
    // The eye (order 0) first: half a unit up-right of the node, scaled by 2; 100 px per unit on screen.
    const DrawQuad& eye = quads[0];
    // The eye is half a unit wide; scale 2 makes it one unit, or 100 px.
    EXPECT_FLOAT_EQ(eye.dst.width, 100);
    // From the screen centre at 360, the node's one unit adds 100 px and the eye's offset of 0.5,
    // doubled by the scale, adds another 100.
    EXPECT_FLOAT_EQ(eye.dst.x + eye.dst.width / 2, 360 + 100 + 100);
    // Screen y grows downwards, so the eye's upward offset is subtracted.
    EXPECT_FLOAT_EQ(eye.dst.y + eye.dst.height / 2, 640 - 100);
    EXPECT_FLOAT_EQ(eye.color.r, 1);
    EXPECT_FLOAT_EQ(eye.color.g, 0);
    // The eye's own alpha of 1 is multiplied by the component's 0.5.
    EXPECT_FLOAT_EQ(eye.color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].dst.width, 200);
}

// Covers two failures: a skeleton that cannot be found, which leaves the component uninitialised,
// and good data with an unknown starting animation, which initialises but draws nothing.
TEST_F(SkeletonComponentTest, MissingDataOrUnknownAnimationDrawsNothingAndLogsOnce) {
    Node& a = engine.World().CreateNode("missing");
    auto& missing = a.AddComponent<SkeletonAnimation>();
    missing.skeletonName = "nope";
    Node& b = engine.World().CreateNode("unknown");
    auto& unknown = b.AddComponent<SkeletonAnimation>();
    unknown.SetSkeletonData(Data());
    unknown.startingAnimation = "run";
    // Several frames are run because a failure retried on each one would repeat its log line.
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_FALSE(missing.IsInitialized());
    // The state can be used even without skeleton data; it refuses the request instead of failing.
    EXPECT_FALSE(missing.State().SetAnimation(0, "walk", true));
    EXPECT_TRUE(unknown.IsInitialized());
    EXPECT_TRUE(Draws().empty());
    const auto lines = Log::TakeCaptured();
    // Lines are counted by the name they mention, so other log output does not disturb the result.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("nope") != std::string::npos; }),
              1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("run") != std::string::npos; }),
              1);
}

// Takes the path a real screen uses: skeleton and animation are given only by name, and the first
// frame loads the one and starts the other.
TEST_F(SkeletonComponentTest, LoadsByNameFromResourcesAndDrawsInTheUI) {
    // The skeleton name "hero" is looked up as Anims/hero.json.
    engine.AddResource("Anims/hero.json", kSkeleton);
    Node& c = engine.World().CreateNode("Canvas");
    c.isUI = true;
    c.AddComponent<Canvas>();
    Node& n = c.CreateChild("celebration");
    auto& g = n.AddComponent<SkeletonGraphic>();
    g.skeletonName = "hero";
    g.startingAnimation = "walk";
    engine.Frame();
    ASSERT_TRUE(g.IsInitialized());
    EXPECT_EQ(g.State().CurrentName(), "walk");
    std::vector<DrawQuad> quads;
    // Only the eye's position and width are checked below. "walk" animates neither, so the length
    // of the frame above does not affect the numbers.
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 2u);
    // The eye sits half a unit (50 canvas px) right of and above the node's pivot, at its native size.
    EXPECT_FLOAT_EQ(quads[0].dst.x + quads[0].dst.width / 2, 360 + 50);
    EXPECT_FLOAT_EQ(quads[0].dst.y + quads[0].dst.height / 2, 640 - 50);
    // A 100 px sprite at 200 pixels per unit is half a unit, which is 50 canvas px.
    EXPECT_FLOAT_EQ(quads[0].dst.width, 50);
}

}  // namespace
}  // namespace tess
