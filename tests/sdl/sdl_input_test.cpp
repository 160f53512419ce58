// Event translation, application events, frame pacing and window fitting: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/InputActions.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlLoop.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

// Hand-built SDL events go through SdlInput, and the tests compare the game events that come out;
// no window is opened. The fixture keeps one SdlInput for a whole test, so a held touch or key
// carries over from one Feed to the next and the order of the feeds matters. The later tests check
// plain calculations: what an application event means, how long a frame sleeps and what window
// size fits a display. Of those, only AppState remembers anything between calls.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask of the motion event stays zero, so a drag is recognised by the press fed before
// it and not by anything in this event.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, from 0 to 1, unlike the mouse's points. The
// default touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// No modifiers are set, so the name of a release can only come from the remembered press.
SDL_Event KeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // A high-DPI window: 400 x 800 points drawn as 800 x 1600 pixels.
    void SetUp() override { input.SetSizes({400, 800}, {800, 1600}); }
    // Starts with an empty list each time, so the result holds only what this one event caused,
    // while `input` keeps its state.
    std::vector<InputEvent> Feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        input.Translate(e, out);
        return out;
    }
    // GoogleTest builds a new fixture for every test, so nothing held leaks from one test into the
    // next.
    SdlInput input;
};

TEST_F(SdlInputTest, MouseDragIsTouchZeroInPixelsFromBottomLeft) {
    auto down = Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::Down);
    EXPECT_EQ(down[0].position, Vec2(200, 1200));  // x doubled; y flipped: 1600 - 400

    // The lowest point of the window maps to y = 0: 1600 - 800 * 2.
    auto move = Feed(MouseMotion(0, 800));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, InputEventType::Move);
    EXPECT_EQ(move[0].position, Vec2(0, 0));

    // The opposite corner: 400 * 2 = 800 across, and the top edge is the full height of 1600.
    auto up = Feed(MouseButton(SDL_MOUSEBUTTONUP, 400, 0));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEventType::Up);
    EXPECT_EQ(up[0].position, Vec2(800, 1600));
    EXPECT_FALSE(input.Touching());
}

TEST_F(SdlInputTest, HoverRightButtonAndTouchSynthesizedMouseAreIgnored) {
    EXPECT_TRUE(Feed(MouseMotion(10, 10)).empty());  // no button held
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).empty());
    // SDL can make mouse events from touches and touches from the mouse. Both kinds of copy are
    // dropped, or one contact would be heard twice.
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    // Also shows that neither refused press above left a touch held.
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty());  // up without a down
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)).empty());
}

TEST_F(SdlInputTest, FirstFingerIsTouchZeroOthersIgnored) {
    // Fractions are scaled straight to pixels: 0.25 * 800 = 200 across, and 1600 - 0.25 * 1600 =
    // 1200 up.
    auto down = Feed(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.25f));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::Down);
    EXPECT_EQ(down[0].position, Vec2(200, 1200));

    // Another finger is ignored for its whole life: its motion must not move the held touch and
    // its release must not end it.
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f)).empty());
    EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 6, 0.8f, 0.8f)).empty());
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 6, 0.8f, 0.8f)).empty());
    // The mouse cannot start a second touch while the finger is down.
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)).empty());

    // The first finger is still followed after the others came and went; 1.0 is the bottom edge,
    // so y is 0.
    auto move = Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 1.0f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, InputEventType::Move);
    EXPECT_EQ(move[0].position, Vec2(400, 0));

    auto up = Feed(Finger(SDL_FINGERUP, 5, 0.5f, 1.0f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEventType::Up);
    EXPECT_FALSE(input.Touching());
}

TEST_F(SdlInputTest, LosingTheWindowCancelsAHeldTouchOnce) {
    // All rounds share one SdlInput, so each new press also relies on the round before having
    // ended its touch.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(what));
        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
        Feed(MouseMotion(150, 100));
        // Window events carry no position, so the cancel takes the last one known: the move to
        // (150, 100) gives (300, 1400), not the x of 200 where the press was.
        auto cancel = Feed(WindowEvent(what));
        ASSERT_EQ(cancel.size(), 1u);
        EXPECT_EQ(cancel[0].type, InputEventType::Cancel);
        EXPECT_EQ(cancel[0].position, Vec2(300, 1400));
        // One loss of the window can arrive as several events, and only the first finds a touch to
        // cancel.
        EXPECT_TRUE(Feed(WindowEvent(what)).empty());
        EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 150, 100)).empty());  // the touch is already over
    }
}

TEST_F(SdlInputTest, KeysByName) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        const char* name;  // null: the game hears nothing
    };
    // Shift changes only the name of Tab, and Num Lock and Caps Lock change nothing. Alt makes a
    // name with either Enter key and silences Tab, while Ctrl and the GUI key silence the letters
    // here. Both Enter keys share one name.
    const Case cases[] = {
        {SDLK_ESCAPE, 0, "escape"},
        {SDLK_AC_BACK, 0, "back"},
        {SDLK_a, 0, "a"},
        {SDLK_z, KMOD_LSHIFT, "z"},
        {SDLK_1, 0, "1"},
        {SDLK_0, 0, "0"},
        {SDLK_BACKSPACE, 0, "backspace"},
        {SDLK_RETURN, 0, "return"},
        {SDLK_KP_ENTER, 0, "return"},
        {SDLK_SPACE, 0, "space"},
        {SDLK_TAB, 0, "tab"},
        {SDLK_TAB, KMOD_RSHIFT, "shift+tab"},
        {SDLK_LEFT, 0, "left"},
        {SDLK_RIGHT, KMOD_LSHIFT, "right"},
        {SDLK_UP, KMOD_NUM, "up"},
        {SDLK_DOWN, KMOD_CAPS, "down"},
        {SDLK_F11, 0, "f11"},
        {SDLK_PAUSE, 0, "pause"},
        {SDLK_RETURN, KMOD_LALT, "alt+return"},
        {SDLK_KP_ENTER, KMOD_RALT, "alt+return"},  // not also an Enter
        {SDLK_F1, 0, nullptr},
        {SDLK_w, KMOD_LCTRL, nullptr},
        {SDLK_q, KMOD_LGUI, nullptr},
        {SDLK_TAB, KMOD_LALT, nullptr},
        {SDLK_LSHIFT, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(nothing)");
        auto down = Feed(KeyDown(c.key, false, c.mod));
        // Released within the same round, because Tab and Enter come up again in the table and a
        // press of a key still held would first report a release.
        auto up = Feed(KeyUp(c.key));
        if (!c.name) {
            EXPECT_TRUE(down.empty());
            // A press the game did not hear must not give it a release either.
            EXPECT_TRUE(up.empty());
            continue;
        }
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].type, InputEventType::Key);
        EXPECT_EQ(down[0].text, c.name);
        // Ties the two sides together: a name sent out here has to be one that the input actions
        // accept.
        EXPECT_TRUE(IsKeyName(c.name));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].type, InputEventType::KeyUp);
        EXPECT_EQ(up[0].text, c.name);  // named as it went down, whatever the modifiers are now
    }
}

TEST_F(SdlInputTest, HeldKeysRepeatAsTheDesktopRepeatsThemAndComeUpOnce) {
    Feed(KeyDown(SDLK_TAB, false, KMOD_LSHIFT));
    // The repeat keeps the name of its press, so the game does not hear a plain Tab that was never
    // pressed.
    auto repeat = Feed(KeyDown(SDLK_TAB, true, 0));  // Shift already let go
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_EQ(repeat[0].type, InputEventType::KeyRepeat);
    EXPECT_EQ(repeat[0].text, "shift+tab");
    auto up = Feed(KeyUp(SDLK_TAB));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].text, "shift+tab");
    // The first release forgot the key, so a second one has nothing to name.
    EXPECT_TRUE(Feed(KeyUp(SDLK_TAB)).empty());
    // A repeat of a key that went down before the window had the focus starts nothing.
    EXPECT_TRUE(Feed(KeyDown(SDLK_LEFT, true)).empty());
    // A lost release: the next press lets go of the old one first.
    Feed(KeyDown(SDLK_RETURN));
    // The held key is released under its old name, "return", before "alt+return" goes down;
    // otherwise "return" would stay held for good.
    auto again = Feed(KeyDown(SDLK_RETURN, false, KMOD_LALT));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].type, InputEventType::KeyUp);
    EXPECT_EQ(again[0].text, "return");
    EXPECT_EQ(again[1].text, "alt+return");
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfHeldKeys) {
    Feed(KeyDown(SDLK_LEFT));
    Feed(KeyDown(SDLK_a));
    auto out = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    std::vector<std::string> released;
    // Only releases are collected, and they are sorted below, so the test does not depend on the
    // order in which held keys are let go.
    for (const InputEvent& e : out)
        if (e.type == InputEventType::KeyUp) released.push_back(e.text);
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"a", "left"}));
    // The real release, arriving after the focus is gone, must not be reported a second time.
    EXPECT_TRUE(Feed(KeyUp(SDLK_LEFT)).empty());
}

TEST_F(SdlInputTest, TypedTextPassesThroughAsUtf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size and
    // always null-terminated.
    SDL_strlcpy(e.text.text, "\xC3\xA9t\xC3\xA9", sizeof(e.text.text));
    auto out = Feed(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::Text);
    // Compared byte for byte: multi-byte characters must come through neither split nor changed.
    EXPECT_EQ(out[0].text, "\xC3\xA9t\xC3\xA9");
}

TEST(SdlAppEvents, WhatEachEventMeans) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    // Quitting the application and closing the window lead to the same action.
    EXPECT_EQ(AppActionFor(quit), AppAction::Close);
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_CLOSE)), AppAction::Close);
    EXPECT_EQ(AppActionFor(background), AppAction::Background);
    EXPECT_EQ(AppActionFor(foreground), AppAction::Foreground);
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)), AppAction::Background);
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_RESTORED)), AppAction::Foreground);
    // A hidden window is out of sight as a minimised one is.
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_HIDDEN)), AppAction::Background);
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_SHOWN)), AppAction::Foreground);
    // Losing the focus is kept apart from going to the background, since an unfocused window may
    // still be in plain view.
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), AppAction::FocusLost);
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), AppAction::FocusGained);
    // Events that do not concern the application's state give None.
    EXPECT_EQ(AppActionFor(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)), AppAction::None);
    EXPECT_EQ(AppActionFor(KeyDown(SDLK_ESCAPE)), AppAction::None);
}

TEST(SdlAppEvents, TheGameHearsEachChangeOnce) {
    // Minimising and then closing must not pause twice; restoring after a close-pause resumes once.
    AppState app;
    // The game starts in the foreground, so being told so again is no change. Change answers true
    // only when the state differs from the last one.
    EXPECT_FALSE(app.Change(false));
    EXPECT_TRUE(app.Change(true));
    EXPECT_FALSE(app.Change(true));
    EXPECT_TRUE(app.Change(false));
    EXPECT_FALSE(app.Change(false));
}

TEST(FramePacer, SleepsTheRestOfTheFrameUnlessVsyncAlreadyWaited) {
    struct Case {
        double busy;
        int target;
        bool vsync;
        int refresh;
        int sleepMs;
    };
    // The sleep is 1000 / target less the busy time, in whole milliseconds and never below zero:
    // at 30 fps, 33.33 - 4 = 29.33 gives 29. Vsync replaces it only when the refresh rate is known
    // and no faster than the target, so 60 Hz serves a target of 60 but not one of 30. A target of
    // zero or less has no frame length to divide out, and means no sleep.
    const Case cases[] = {
        {0.004, 60, false, 60, 12},  // 16.67 - 4 = 12.67, rounded down
        {0.020, 60, false, 60, 0},   // late frame: no sleep
        {0.004, 30, false, 0, 29},   // 33.3 - 4
        {0.004, 60, true, 60, 0},    // vsync at 60 Hz paces a 60 fps target
        {0.004, 60, true, 144, 12},  // a faster display: pace ourselves
        {0.004, 30, true, 60, 29},   // vsync at 60 Hz, target 30
        {0.004, 60, true, 0, 12},    // refresh unknown: trust the clock
        {0.004, 0, false, 60, 0},    // no target
        {0.004, -1, false, 60, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::SleepMilliseconds(c.busy, c.target, c.vsync, c.refresh), c.sleepMs)
            << c.busy << " " << c.target << " " << c.vsync << " " << c.refresh;
    }
}

TEST(SdlWindowFit, LargestPortraitWithinNinetyPercent) {
    struct Case {
        int w, h, expectW, expectH;
    };
    // The size is a whole number of 9 x 16 units, the smaller of what 90 percent of the width and
    // of the height can hold, rounded down. For 2560 x 1400, the width holds 2304 / 9 = 256 and
    // the height 78, so the window is 78 * 9 = 702 by 78 * 16 = 1248. The minimum of one unit wins
    // over the 90 percent, so the last case is taller than its display.
    const Case cases[] = {
        {1920, 1080, 540, 960},   // landscape monitor: height bound (972 / 16 = 60 units)
        {1080, 1920, 972, 1728},  // portrait screen: width bound (972 / 9 = 108)
        {2560, 1400, 702, 1248},  // 1260 / 16 = 78 units
        {0, 0, 720, 1280},        // unknown display: the design size
        {10, 10, 9, 16},          // tiny: at least one unit
    };
    for (const Case& c : cases) {
        const WindowSize s = SdlWindow::FitPortrait(c.w, c.h);
        EXPECT_EQ(s.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.expectH) << c.w << "x" << c.h;
        // Cross-multiplied to check the 9:16 shape exactly, with no rounding; it holds because
        // both sides come from the same unit count.
        EXPECT_EQ(s.width * 16, s.height * 9);
    }
}

}  // namespace
}  // namespace tess
