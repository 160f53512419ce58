// Game controllers plugged in and out while the game runs, through SDL's own virtual controller: the
// buttons and the stick become pad inputs, a controller that goes lets go of what it held, and with no
// controller nothing is heard or logged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/io_temp_dir.h"
#include "engine/core/Log.h"
#include "engine/scene/InputActions.h"
#include "engine/sdl/SdlGamepads.h"

namespace tess {
namespace {

class SdlGamepadsTest : public testing::QuietLogTest {
protected:
    void TearDown() override {
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        QuietLogTest::TearDown();
    }
    // Every event SDL has now, as pad inputs ("+a" down, "-a" up).
    std::vector<std::string> Pump(SdlGamepads& pads) {
        std::vector<std::string> seen;
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            std::vector<InputEvent> out;
            pads.Translate(e, out);
            for (const InputEvent& ev : out) {
                EXPECT_TRUE(IsPadButtonName(ev.text)) << ev.text;
                seen.push_back((ev.type == InputEventType::PadDown ? "+" : "-") + ev.text);
            }
        }
        return seen;
    }
    SDL_Joystick* Attach(SdlGamepads& pads) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        device_ = SDL_JoystickAttachVirtualEx(&d);
        if (device_ < 0) return nullptr;
        Pump(pads);
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    }
    void Detach() {
        SDL_JoystickDetachVirtual(device_);
        device_ = -1;
    }
    int device_ = -1;
};

TEST_F(SdlGamepadsTest, WithoutAControllerNothingHappensAndNothingIsLogged) {
    SdlGamepads pads;
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(Pump(pads).empty());
    EXPECT_EQ(pads.Connected(), 0u);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(SdlGamepadsTest, APluggedInControllerPressesAndLetsGoWhenPulledOut) {
    SdlGamepads pads;
    SDL_Joystick* j = Attach(pads);
    ASSERT_NE(j, nullptr) << SDL_GetError();
    EXPECT_EQ(pads.Connected(), 1u);
    const auto connected = Log::TakeCaptured();
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_NE(connected[0].find("controller connected"), std::string::npos) << connected[0];

    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(Pump(pads), std::vector<std::string>{"+a"});
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(Pump(pads), (std::vector<std::string>{"-a", "+dpad_left"}));
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_GUIDE, 1);  // the system's button
    EXPECT_TRUE(Pump(pads).empty());
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1);
    EXPECT_EQ(Pump(pads), std::vector<std::string>{"+b"});

    // Pulled out with two buttons down: both come up, once.
    Detach();
    auto gone = Pump(pads);
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (std::vector<std::string>{"-b", "-dpad_left"}));
    EXPECT_EQ(pads.Connected(), 0u);
    const auto disconnected = Log::TakeCaptured();
    ASSERT_EQ(disconnected.size(), 1u);
    EXPECT_NE(disconnected[0].find("controller disconnected"), std::string::npos) << disconnected[0];
}

TEST_F(SdlGamepadsTest, TheStickCountsPastHalfwayAndLetsGoInsideTheDeadZone) {
    SdlGamepads pads;
    SDL_Joystick* j = Attach(pads);
    ASSERT_NE(j, nullptr) << SDL_GetError();
    struct Step {
        int axis;
        Sint16 value;
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // inside half
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {"+leftstick_right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // not back inside 30 % yet
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, {"-leftstick_right"}},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {"+leftstick_left"}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {"-leftstick_left", "+leftstick_right"}},  // flicked across
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {"-leftstick_right"}},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {"+leftstick_down"}},  // SDL's y grows downward
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, {"-leftstick_down", "+leftstick_up"}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},  // the other stick is not used
    };
    for (const Step& s : steps) {
        SDL_JoystickSetVirtualAxis(j, s.axis, s.value);
        EXPECT_EQ(Pump(pads), s.heard) << "axis " << s.axis << " at " << s.value;
    }
}

}  // namespace
}  // namespace tess
