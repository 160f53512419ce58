// The charts' line: one turned quad per segment in screen pixels, dots on the points, the canvas's
// scale and the group's alpha applied.
#include <gtest/gtest.h>

#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/PolyLine.h"
#include "engine/scene/ui/UIDraw.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

TEST(UIPolyLineTest, SegmentsRunBetweenThePointsOnScreenWithADotOnEach) {
    testing::TestEngine engine(360, 640);  // half the canvas: 0.5 screen pixels per canvas pixel
    Node& canvas = engine.World().CreateNode("canvas");
    canvas.isUI = true;
    canvas.AddComponent<Canvas>();
    Node& chart = canvas.CreateChild("chart");
    chart.rect.anchoredPosition = {100, -200};  // pivot at canvas (460, 440): screen (230, 420)
    PolyLine& line = chart.AddComponent<PolyLine>();
    line.width = 8;
    line.color = {1, 0, 0, 1};
    line.points = {{0, 0}, {200, 0}, {200, 100}, {0, 300}};
    line.dot.texture = 7;
    line.dotSize = 20;

    std::vector<DrawQuad> quads;
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 3u + 4u);
    struct Segment {
        Vec2 centre;
        float length, rotation;
    };
    // Lengths on screen plus the width (4 pixels), half past each end.
    const Segment want[] = {{{280, 420}, 104, 0}, {{330, 395}, 54, -90}, {{280, 320}, 141.42f + 4, -135}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const DrawQuad& q = quads[k];
        EXPECT_NEAR(q.dst.x + q.dst.width / 2, want[k].centre.x, 0.01f);
        EXPECT_NEAR(q.dst.y + q.dst.height / 2, want[k].centre.y, 0.01f);
        EXPECT_NEAR(q.dst.width, want[k].length, 0.01f);
        EXPECT_NEAR(q.dst.height, 4, 0.001f);
        EXPECT_NEAR(q.rotation, want[k].rotation, 0.01f);
        EXPECT_EQ(q.texture, 0u) << "no sprite: a solid band";
        EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));
    }
    const Vec2 dots[] = {{230, 420}, {330, 420}, {330, 370}, {230, 270}};
    for (size_t k = 0; k < 4; ++k) {
        const DrawQuad& q = quads[3 + k];
        EXPECT_EQ(q.texture, 7u);
        EXPECT_NEAR(q.dst.x, dots[k].x - 5, 0.01f) << k;
        EXPECT_NEAR(q.dst.y, dots[k].y - 5, 0.01f) << k;
        EXPECT_NEAR(q.dst.width, 10, 0.01f) << k;
    }

    // One point is no line; a faded group fades both.
    chart.AddComponent<CanvasGroup>().alpha = 0.5f;
    line.points = {{10, 10}};
    quads.clear();
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    line.points.clear();
    quads.clear();
    CollectUIDraws(engine.World(), engine.Render(), quads);
    EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace tess
