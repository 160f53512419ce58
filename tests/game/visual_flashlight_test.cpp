// The light sweep: its timing and path on the game clock, and what of it the game screen draws.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "Scripts/visual/FlashLight.h"
#include "engine/scene/FrameRenderer.h"
#include "flow_fixture.h"

namespace {

class FlashLightTest : public FlowFixture {
protected:
    // The light's copies in the frame as it would be drawn now.
    std::vector<tess::DrawQuad> LightQuads() {
        std::vector<tess::DrawQuad> quads;
        tess::FrameRenderer(E().render()).Collect(World(), quads);
        const tess::TextureId light = E().sprites().Get("light").texture;
        std::vector<tess::DrawQuad> out;
        for (const tess::DrawQuad& q : quads)
            if (q.texture == light) out.push_back(q);
        return out;
    }
    // The board cell under a screen point (origin top left), or (-1, -1).
    std::pair<int, int> CellAt(float x, float yTop) {
        const tess::Vec3 w = camera->ScreenToWorldPoint({x, E().render().ScreenHeight() - yTop, 0});
        for (int i = 0; i < cells->Size(); ++i)
            for (int j = 0; j < cells->Size(); ++j) {
                const tess::Vec3 c = cells->At(i, j)->GetNode().Position();
                if (std::abs(c.x - w.x) < app.layout.DISTANCE_BLOCK / 2 &&
                    std::abs(c.y - w.y) < app.layout.DISTANCE_BLOCK / 2)
                    return {i, j};
            }
        return {-1, -1};
    }
    static float VisibleArea(const tess::DrawQuad& q) {
        const float w =
            std::min(q.dst.x + q.dst.width, q.clipRect.x + q.clipRect.width) - std::max(q.dst.x, q.clipRect.x);
        const float h =
            std::min(q.dst.y + q.dst.height, q.clipRect.y + q.clipRect.height) - std::max(q.dst.y, q.clipRect.y);
        return w > 0 && h > 0 ? w * h : 0;
    }
    FlashLight* SceneLight() {
        tess::Node* node = World().Find("FlashLight");
        return node ? node->GetComponent<FlashLight>() : nullptr;
    }
};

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

// A player sees the shine pass over the jewels on the board and nowhere else, and only while it sweeps.
TEST_F(FlashLightTest, TheGameScreenShinesOnOccupiedTilesOnlyWhileItSweeps) {
    Build(8);
    LoadGame();  // about 2.8 s after the scene started
    FlashLight* flash = SceneLight();
    ASSERT_TRUE(flash) << "the game screen has a light sweep";
    ASSERT_TRUE(flash->mTransform);
    std::set<std::pair<int, int>> filled;
    for (int j = 0; j < 7; ++j) filled.insert({4, j});  // a row short of a line, across the light's path
    filled.insert({0, 7});
    for (const auto& [i, j] : filled) Fill(i, j, 2);
    EXPECT_TRUE(LightQuads().empty()) << "before the first sweep";

    Seconds(2);  // 4.8 s: the first sweep is under way
    const std::vector<tess::DrawQuad> shine = LightQuads();
    EXPECT_EQ(shine.size(), filled.size()) << "one copy of the light per occupied tile";
    std::set<std::pair<int, int>> covered;
    float visible = 0;
    for (const tess::DrawQuad& q : shine) {
        ASSERT_TRUE(q.clip);
        covered.insert(CellAt(q.clipRect.x + q.clipRect.width / 2, q.clipRect.y + q.clipRect.height / 2));
        visible += VisibleArea(q);
    }
    EXPECT_EQ(covered, filled) << "each copy is cut to an occupied tile";
    EXPECT_GT(visible, 0) << "the light is over some of the jewels";

    Seconds(3.5);  // 8.3 s: the sweep is over
    EXPECT_TRUE(LightQuads().empty());
    const tess::Vec3 rest = flash->mTransform->Position();
    EXPECT_FLOAT_EQ(rest.x, FlashLight::SWEEP_START.x);
    EXPECT_FLOAT_EQ(rest.y, FlashLight::SWEEP_START.y);
}

TEST_F(FlashLightTest, AnEmptyBoardShowsNoLight) {
    Build(8);
    LoadGame();
    Seconds(2);
    EXPECT_TRUE(LightQuads().empty());
}

TEST_F(FlashLightTest, WithoutItsLightTheSweepMasksNothing) {
    Build(8);
    LoadGame();
    Fill(3, 3);
    FlashLight* flash = SceneLight();
    ASSERT_TRUE(flash);
    flash->mTransform = nullptr;
    Seconds(2);
    EXPECT_TRUE(LightQuads().empty());
    EXPECT_FALSE(cells->At(3, 3)->spriteMask->enabled) << "the occupied tile was left as it is";
}

// The light can go while it sweeps (the screen is torn down); the next sweep must not reach for it.
TEST_F(FlashLightTest, ALightDestroyedMidSweepIsLeftAlone) {
    tess::Node& light = World().CreateNode("Light");
    auto& flash = World().CreateNode("FlashLight").AddComponent<FlashLight>();
    flash.mTransform = &light;
    Seconds(5);
    World().Destroy(&light);
    Seconds(15);  // past the second sweep at 19 s
    EXPECT_FALSE(flash.mTransform);
}

}  // namespace
