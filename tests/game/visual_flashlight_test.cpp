// The light sweep's timing and path on the game clock.
#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/visual/FlashLight.h"

namespace {

class FlashLightTest : public GameTestFixture {};

TEST_F(FlashLightTest, SweepsAfterFourSecondsThenEveryFifteen) {
    tess::Node& light = World().CreateNode("Light");
    light.SetPosition({0, 0, -1.1f});
    auto& flash = World().CreateNode("FlashLight").AddComponent<FlashLight>();
    flash.mTransform = &light;
    Seconds(3.9);
    EXPECT_FLOAT_EQ(light.Position().x, 0) << "no sweep before 4 s";
    Seconds(2);  // mid-sweep
    EXPECT_GT(light.Position().x, 0.5f);
    Seconds(2.2);  // the first sweep has ended and the light waits at the upper left
    EXPECT_FLOAT_EQ(light.Position().x, FlashLight::SWEEP_START.x);
    EXPECT_FLOAT_EQ(light.Position().y, FlashLight::SWEEP_START.y);
    Seconds(10.7);  // 18.8 s: the second sweep (at 19 s) has not begun
    EXPECT_FLOAT_EQ(light.Position().x, FlashLight::SWEEP_START.x);
    Seconds(2);
    EXPECT_GT(light.Position().x, FlashLight::SWEEP_START.x);
    EXPECT_LT(light.Position().y, FlashLight::SWEEP_START.y);
}

TEST_F(FlashLightTest, NoLightOrALightDestroyedMidSweepIsHarmless) {
    auto& flash = World().CreateNode("FlashLight").AddComponent<FlashLight>();
    Seconds(5);
    tess::Node& light = World().CreateNode("Light");
    flash.mTransform = &light;
    flash.LaunchProjectile();
    Seconds(1);
    flash.mTransform = nullptr;
    World().Destroy(&light);
    Seconds(5);
    SUCCEED();
}

}  // namespace
