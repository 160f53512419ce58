// Rect layout: anchors, pivots, sizes, scale and rotation, in canvas and screen pixels.
#include <gtest/gtest.h>

#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/UILayout.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

struct LayoutCase {
    const char* name;
    RectTransform rt;
    Vec3 scale;
    Rect screen;  // expected on a 720 x 1280 screen, top-left origin
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ScreenRectOnReferenceScreen) {
    testing::TestEngine engine;
    Node& canvas = engine.World().CreateNode("Canvas");
    canvas.isUI = true;
    canvas.AddComponent<Canvas>();
    Node& n = canvas.CreateChild("n");
    n.rect = GetParam().rt;
    n.localScale = GetParam().scale;
    ExpectRect(ScreenRectOf(n), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        // Stretched over the whole parent, 20 px in from each side and 40 px from top and bottom.
        LayoutCase{"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}}, {1, 1, 1}, {20, 40, 680, 1200}},
        // Centred, moved up 100: y up in the canvas is y down on screen.
        LayoutCase{"centred",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 100}},
                   {1, 1, 1},
                   {260, 490, 200, 100}},
        // Bottom-right corner, pivot on the corner, 10 px in.
        LayoutCase{"corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}}, {1, 1, 1}, {610, 1220, 100, 50}},
        // Top-left pivot: the rect hangs down and right from the anchor point.
        LayoutCase{"top-left pivot", {{0, 1}, {0, 1}, {0, 1}, {30, -30}, {100, 50}}, {1, 1, 1}, {30, 30, 100, 50}},
        // Scale applies about the pivot: with the pivot at the lower-left corner the rect grows right and up.
        LayoutCase{"scaled about corner pivot",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
                   {2, 2, 1},
                   {360, 540, 200, 100}},
        LayoutCase{"scaled about centre",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
                   {0.5f, 0.5f, 1},
                   {335, 627.5f, 50, 25}},
        // Stretched horizontally only, glued to the top.
        LayoutCase{"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {1, 1, 1}, {0, 0, 720, 120}}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST(LayoutTree, ChildrenAreLaidOutInTheirParentsRectAndInheritItsScaleAndRotation) {
    testing::TestEngine engine;
    Node& canvas = engine.World().CreateNode("Canvas");
    canvas.isUI = true;
    canvas.AddComponent<Canvas>();
    Node& panel = canvas.CreateChild("panel");
    panel.rect.sizeDelta = {400, 200};
    panel.localScale = {2, 2, 1};
    Node& child = panel.CreateChild("child");  // the panel's upper-right corner
    child.rect.anchorMin = child.rect.anchorMax = {1, 1};
    child.rect.pivot = {1, 1};
    child.rect.sizeDelta = {50, 20};
    ExpectRect(ScreenRectOf(child), {360 + 400 - 100, 640 - 200, 100, 40});
    EXPECT_NEAR(ScreenPointOf(child).x, 760, 1e-3f);
    EXPECT_NEAR(ScreenPointOf(child).y, 440, 1e-3f);

    // A quarter turn of the panel about its centre swings the corner child to the upper-left.
    panel.localRotation = 90;
    const Vec2 p = ScreenPointOf(child);
    EXPECT_NEAR(p.x, 360 - 200, 1e-2f);
    EXPECT_NEAR(p.y, 640 - 400, 1e-2f);
    const Rect r = ScreenRectOf(child);
    EXPECT_NEAR(r.width, 40, 1e-2f);  // the box of a turned rect swaps its sides
    EXPECT_NEAR(r.height, 100, 1e-2f);
}

TEST(LayoutScreen, CanvasFitsTheReferenceIntoAnyScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 canvas;
    };
    for (const Case& c : {Case{720, 1280, 1, {720, 1280}}, Case{1440, 2560, 2, {720, 1280}},
                          Case{1440, 1280, 1, {1440, 1280}}, Case{360, 1280, 0.5f, {720, 2560}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.w, c.h), c.scale);
        EXPECT_FLOAT_EQ(Canvas::SizeFor(c.w, c.h).x, c.canvas.x);
        EXPECT_FLOAT_EQ(Canvas::SizeFor(c.w, c.h).y, c.canvas.y);
    }
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(0, 0), 1);  // no screen yet: no division by zero
}

TEST(LayoutScreen, DoubleDensityScreenDoublesEveryRectAndBottomAnchorsFollowATallScreen) {
    testing::TestEngine engine(1440, 3000);  // scale 2, canvas 720 x 1500
    Node& canvas = engine.World().CreateNode("Canvas");
    canvas.isUI = true;
    canvas.AddComponent<Canvas>();
    Node& bottom = canvas.CreateChild("bottom");
    bottom.rect.anchorMin = bottom.rect.anchorMax = {0.5f, 0};
    bottom.rect.pivot = {0.5f, 0};
    bottom.rect.sizeDelta = {100, 50};
    ExpectRect(ScreenRectOf(bottom), {620, 2900, 200, 100});
}

// In a window wider than 9:16 the canvas lays its children out in the 9:16 column in the middle; a
// node framed by the screen covers the whole window whatever its parent's place and scale.
TEST(LayoutScreen, ChildrenStayInTheGameColumnAndScreenFramedOnesCoverTheWindow) {
    struct Case {
        int w, h;
        Rect column;  // on screen, top-left origin
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},
        {1280, 720, {437.5f, 0, 405, 720}},
        {900, 900, {196.875f, 0, 506.25f, 900}},
        {600, 1300, {0, 0, 600, 1300}},  // taller than 9:16: the column is the whole window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        testing::TestEngine engine(c.w, c.h);
        Node& canvas = engine.World().CreateNode("Canvas");
        canvas.isUI = true;
        canvas.AddComponent<Canvas>();
        Node& fill = canvas.CreateChild("fill");
        fill.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        ExpectRect(ScreenRectOf(fill), c.column);
        Node& best = canvas.CreateChild("best");  // the HUD's top-left corner
        best.rect = {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}};
        const float s = c.column.width / 720;  // the column is 720 canvas pixels wide
        ExpectRect(ScreenRectOf(best), {c.column.x, 0, 100 * s, 50 * s});
        Node& settings = canvas.CreateChild("settings");  // and its top-right one
        settings.rect = {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}};
        ExpectRect(ScreenRectOf(settings), {c.column.x + c.column.width - 100 * s, 0, 100 * s, 50 * s});

        Node& backdrop = canvas.CreateChild("backdrop");
        backdrop.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, RectFrame::Screen};
        ExpectRect(ScreenRectOf(backdrop), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
        Node& panel = canvas.CreateChild("panel");  // a dialog popping in, off centre
        panel.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -30}, {400, 300}};
        panel.localScale = {0.5f, 0.5f, 1};
        Node& shade = panel.CreateChild("shade");
        shade.rect = backdrop.rect;
        ExpectRect(ScreenRectOf(shade), {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    }
}

TEST(LayoutScreen, NodeOutsideAnyCanvasHasNoRect) {
    testing::TestEngine engine;
    Node& n = engine.World().CreateNode("world");
    ExpectRect(ScreenRectOf(n), {0, 0, 0, 0});
    EXPECT_FALSE(GeometryOf(n, CurrentUIScreen(*engine)).has_value());
}

}  // namespace
}  // namespace tess
