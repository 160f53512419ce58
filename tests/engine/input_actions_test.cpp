// Keys and controller buttons as actions: the one binding table, held inputs repeating on exact frames,
// keys that type standing for nothing while a field takes typing, and consumed inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/scene/InputActions.h"

namespace tess {
namespace {

// Frames of 1/60 s on a clock that adds its steps up, as the engine's manual clock does.
class InputClock {
public:
    // Holds only a reference, so the Input has to outlive the clock.
    explicit InputClock(Input& in) : in_(in) {}
    void Frame() {
        now_ += 1.0 / 60;
        // BeginFrame takes in the queued events, so an input must be pushed before Frame() to be
        // seen in that frame. The first frame is number 1, at 1/60 s.
        in_.BeginFrame(now_);
        ++frame_;
    }
    int frame() const { return frame_; }

private:
    Input& in_;
    double now_ = 0;
    int frame_ = 0;
};

TEST(InputActions, EveryBindingNamesAKeyOrButtonTheInputLayerKnows) {
    for (const Binding& b : Bindings()) {
        // The device decides which list of names applies, since a name such as "a" is both a key
        // and a pad button. A misspelt name would compile and simply never match, which this check
        // catches.
        const bool known = b.device == InputDevice::Keyboard ? IsKeyName(b.input) : IsPadButtonName(b.input);
        EXPECT_TRUE(known) << b.input << " -> " << ActionName(b.action);
    }
}

TEST(InputActions, KeysAndPadButtonsStandForTheirActions) {
    struct Case {
        InputEventType type;
        const char* input;
        std::vector<Action> actions;  // exactly these read pressed
    };
    using enum Action;
    // Chords such as "shift+tab" are names of their own, with other actions than the plain key.
    // One input may carry two actions, as tab does, and the rows with an empty list are inputs
    // bound to nothing.
    const Case cases[] = {
        {InputEventType::Key, "left", {MoveLeft}},
        {InputEventType::Key, "a", {MoveLeft}},
        {InputEventType::Key, "right", {MoveRight}},
        {InputEventType::Key, "d", {MoveRight}},
        {InputEventType::Key, "up", {MoveUp}},
        {InputEventType::Key, "w", {MoveUp}},
        {InputEventType::Key, "down", {MoveDown}},
        {InputEventType::Key, "s", {MoveDown}},
        {InputEventType::Key, "tab", {Next, TrayRight}},
        {InputEventType::Key, "shift+tab", {Previous, TrayLeft}},
        {InputEventType::Key, "return", {Confirm}},
        {InputEventType::Key, "space", {Confirm}},
        {InputEventType::Key, "escape", {Back}},
        {InputEventType::Key, "back", {Back}},
        {InputEventType::Key, "1", {PickSlot1}},
        {InputEventType::Key, "2", {PickSlot2}},
        {InputEventType::Key, "3", {PickSlot3}},
        {InputEventType::Key, "h", {Hint}},
        {InputEventType::Key, "f11", {Fullscreen}},
        {InputEventType::Key, "alt+return", {Fullscreen}},
        {InputEventType::Key, "q", {}},
        {InputEventType::PadDown, "a", {Confirm}},
        {InputEventType::PadDown, "b", {Back}},
        {InputEventType::PadDown, "start", {Pause}},
        {InputEventType::PadDown, "dpad_left", {MoveLeft}},
        {InputEventType::PadDown, "dpad_right", {MoveRight}},
        {InputEventType::PadDown, "dpad_up", {MoveUp}},
        {InputEventType::PadDown, "dpad_down", {MoveDown}},
        {InputEventType::PadDown, "leftstick_left", {MoveLeft}},
        {InputEventType::PadDown, "leftstick_down", {MoveDown}},
        {InputEventType::PadDown, "leftshoulder", {TrayLeft, Previous}},
        {InputEventType::PadDown, "rightshoulder", {TrayRight, Next}},
        {InputEventType::PadDown, "y", {}},
    };
    for (const Case& c : cases) {
        // A new Input for each case keeps a key held in one case from leaking into the next.
        Input in;
        InputClock clock(in);
        in.Push({c.type, {}, c.input});
        clock.Frame();
        // Goes through the whole range of actions and not just the expected ones, so an input that
        // sets off one action too many fails as well. This relies on the action values running
        // from 0 without gaps.
        for (int i = 0; i < kActionCount; ++i) {
            const auto a = static_cast<Action>(i);
            const bool want = std::find(c.actions.begin(), c.actions.end(), a) != c.actions.end();
            EXPECT_EQ(in.ActionPressed(a), want) << c.input << " " << ActionName(a);
        }
        EXPECT_EQ(in.AnyActionThisFrame(), !c.actions.empty()) << c.input;
        // The back key is one of the actions.
        EXPECT_EQ(in.BackKeyDown(), in.ActionPressed(Back)) << c.input;
        clock.Frame();
        EXPECT_FALSE(in.AnyActionThisFrame()) << c.input << " is pressed for one frame only";
    }
}

TEST(InputActions, AHeldInputRepeatsAfterHalfASecondThenThirtyTimesASecond) {
    struct Case {
        const char* name;
        InputEventType down, up;
        const char* input;
    };
    const Case cases[] = {{"key", InputEventType::Key, InputEventType::KeyUp, "right"},
                          {"pad", InputEventType::PadDown, InputEventType::PadUp, "dpad_right"},
                          {"stick", InputEventType::PadDown, InputEventType::PadUp, "leftstick_right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        InputClock clock(in);
        // One empty frame first, so the press lands on frame 2 and the 60 held frames are 2 to 61.
        clock.Frame();
        in.Push({c.down, {}, c.input});
        std::vector<int> pressed, repeated;
        for (int i = 0; i < 60; ++i) {  // held for exactly one second
            clock.Frame();
            if (in.ActionPressed(Action::MoveRight)) pressed.push_back(clock.frame());
            // WithRepeats also reads true on the first press, so that frame is taken out to leave
            // the repeats alone.
            if (in.ActionPressed(Action::MoveRight, RepeatMode::WithRepeats) && !in.ActionPressed(Action::MoveRight))
                repeated.push_back(clock.frame());
            EXPECT_TRUE(in.ActionHeld(Action::MoveRight));
        }
        in.Push({c.up, {}, c.input});
        clock.Frame();
        EXPECT_FALSE(in.ActionHeld(Action::MoveRight));
        EXPECT_FALSE(in.ActionPressed(Action::MoveRight, RepeatMode::WithRepeats));
        // Down on frame 2; 0.5 s later is frame 32, then every second frame while held (to frame 61).
        EXPECT_EQ(pressed, std::vector<int>{2});
        // Half a second is 30 frames, so 2 + 30 = 32. Thirty repeats a second are one every second
        // frame, and the next would be 62, after the release.
        EXPECT_EQ(repeated, (std::vector<int>{32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60}));
    }
}

TEST(InputActions, PressingAgainRestartsTheRepeatAndALongFrameRepeatsOnce) {
    Input in;
    // Time is stepped by hand here, because the test needs uneven frames that InputClock cannot
    // give.
    double now = 0;
    in.Push({InputEventType::Key, {}, "down"});
    in.BeginFrame(now);
    in.BeginFrame(now += 0.4);
    in.Push({InputEventType::Key, {}, "down"});  // a second press without a release
    in.BeginFrame(now += 0.01);
    EXPECT_TRUE(in.ActionPressed(Action::MoveDown));
    // Counted from the first press the 0.5 s delay would be over. The second press at 0.4 + 0.01 s
    // moved the first repeat to 0.91 s, and the time is now 0.71 s.
    in.BeginFrame(now += 0.3);  // 0.71 s after the first press, 0.3 s after the second
    EXPECT_FALSE(in.ActionPressed(Action::MoveDown, RepeatMode::WithRepeats));
    in.BeginFrame(now += 1.0);  // a stall worth 24 repeats
    EXPECT_TRUE(in.ActionPressed(Action::MoveDown, RepeatMode::WithRepeats));
    // Only a millisecond later nothing is pressed: the repeats missed in the stall are dropped,
    // not handed out one per frame.
    in.BeginFrame(now += 0.001);
    EXPECT_FALSE(in.ActionPressed(Action::MoveDown, RepeatMode::WithRepeats));
}

TEST(InputActions, KeysRepeatAsTheDesktopSaysWhenItRepeatsThem) {
    Input in;
    // With this source, keys repeat only on KeyRepeat events, while pad buttons stay on the timed
    // repeat.
    in.keyRepeat = KeyRepeatSource::Backend;
    InputClock clock(in);
    in.Push({InputEventType::Key, {}, "up"});
    in.Push({InputEventType::PadDown, {}, "dpad_left"});
    std::vector<int> keyRepeats, padRepeats;
    for (int i = 0; i < 40; ++i) {
        // Pushed before the frame is stepped, so i = 10 and i = 12 show up in frames 11 and 13.
        if (i == 10 || i == 12) in.Push({InputEventType::KeyRepeat, {}, "up"});
        clock.Frame();
        if (!in.ActionPressed(Action::MoveUp) && in.ActionPressed(Action::MoveUp, RepeatMode::WithRepeats))
            keyRepeats.push_back(clock.frame());
        if (!in.ActionPressed(Action::MoveLeft) && in.ActionPressed(Action::MoveLeft, RepeatMode::WithRepeats))
            padRepeats.push_back(clock.frame());
    }
    EXPECT_EQ(keyRepeats, (std::vector<int>{11, 13}));              // the desktop's, not the clock's
    // Pressed on frame 1, so the first repeat is 1 + 30 = 31, then every second frame up to the 40
    // that are run.
    EXPECT_EQ(padRepeats, (std::vector<int>{31, 33, 35, 37, 39}));  // controllers have no desktop repeat

    // On the timed source a stray desktop repeat counts for nothing.
    Input timed;
    InputClock timedClock(timed);
    timed.Push({InputEventType::KeyRepeat, {}, "up"});
    timedClock.Frame();
    EXPECT_FALSE(timed.ActionPressed(Action::MoveUp, RepeatMode::WithRepeats));
}

TEST(InputActions, KeysThatTypeStandForNothingWhileAFieldTakesTyping) {
    struct Case {
        const char* key;
        Action action;
        bool whileTyping;
    };
    // "w" and "up" both stand for MoveUp, and "space" and "return" both for Confirm, yet only one
    // of each pair is held back. The rule therefore goes by the key and not by the action.
    const Case cases[] = {{"w", Action::MoveUp, false},      {"space", Action::Confirm, false},
                          {"2", Action::PickSlot2, false},   {"h", Action::Hint, false},
                          {"up", Action::MoveUp, true},      {"tab", Action::Next, true},
                          {"return", Action::Confirm, true}, {"escape", Action::Back, true}};
    for (const Case& c : cases) {
        Input in;
        InputClock clock(in);
        in.SetTextEntryActive(true);
        in.Push({InputEventType::Key, {}, c.key});
        clock.Frame();
        EXPECT_EQ(in.ActionPressed(c.action), c.whileTyping) << c.key;
        EXPECT_EQ(in.AnyActionThisFrame(), c.whileTyping) << c.key;
        EXPECT_TRUE(in.GetKeyDown(c.key)) << c.key << ": the raw key is still there for the field";
        // No new frame begins here, and still the action reads pressed at once. The typing rule is
        // applied when an action is asked for, not when the event is taken in, so the press itself
        // is kept.
        in.SetTextEntryActive(false);
        EXPECT_TRUE(in.ActionPressed(c.action)) << c.key;
    }
}

TEST(InputActions, AConsumedInputIsSpentForEveryActionItCarries) {
    Input in;
    InputClock clock(in);
    in.Push({InputEventType::Key, {}, "tab"});
    in.Push({InputEventType::Key, {}, "escape"});
    clock.Frame();
    // Consuming works on the input behind the action. Tab carries both Next and TrayRight, so both
    // are spent, while Escape keeps its own press.
    in.ConsumeAction(Action::Next);
    EXPECT_FALSE(in.ActionPressed(Action::Next));
    EXPECT_FALSE(in.ActionPressed(Action::TrayRight));  // the same Tab
    EXPECT_TRUE(in.BackKeyDown());                      // another key
    EXPECT_TRUE(in.ActionHeld(Action::Next));           // still down, just spent
    // The key is still down in the next frame, but a spent press must not come back as a new one.
    clock.Frame();
    EXPECT_FALSE(in.ActionPressed(Action::Next));
}

TEST(InputActions, ReleasingOneSourceKeepsTheOtherHeld) {
    Input in;
    InputClock clock(in);
    in.Push({InputEventType::Key, {}, "left"});
    in.Push({InputEventType::PadDown, {}, "dpad_left"});
    clock.Frame();
    // An action is held as long as one of its inputs is down, so letting go of the key leaves the
    // pad button holding it.
    in.Push({InputEventType::KeyUp, {}, "left"});
    clock.Frame();
    EXPECT_TRUE(in.ActionHeld(Action::MoveLeft));
    in.Push({InputEventType::PadUp, {}, "dpad_left"});
    clock.Frame();
    EXPECT_FALSE(in.ActionHeld(Action::MoveLeft));
}

TEST(InputActions, KeysKeepTheirPlaceAmongTouchPhases) {
    // A touch phase ends the frame's events; keys queued after it come in a later frame, none is lost.
    Input in;
    InputClock clock(in);
    // Queue order decides the split. The first frame takes "left" and the touch down, the second
    // only the touch up, and the third "right".
    in.Push({InputEventType::Key, {}, "left"});
    in.Push({InputEventType::Down, {10, 10}, {}});
    in.Push({InputEventType::Up, {10, 10}, {}});
    in.Push({InputEventType::Key, {}, "right"});
    clock.Frame();
    EXPECT_TRUE(in.TouchBeganThisFrame());
    EXPECT_TRUE(in.ActionPressed(Action::MoveLeft));
    EXPECT_FALSE(in.ActionPressed(Action::MoveRight));
    clock.Frame();
    EXPECT_TRUE(in.TouchEndedThisFrame());
    // The touch up closes this frame, so the key queued behind it still waits and is seen in the
    // third.
    EXPECT_FALSE(in.ActionPressed(Action::MoveRight));
    clock.Frame();
    EXPECT_TRUE(in.ActionPressed(Action::MoveRight));
}

}  // namespace
}  // namespace tess
