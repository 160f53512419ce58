// The UI draw list: canvas and hierarchy order, group alpha, the pressed tint, text fitting, slider fill.
#include <gtest/gtest.h>

#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UIDraw.h"
#include "engine/scene/ui/UILayout.h"
#include "ui_test_engine.h"

namespace tess {
namespace {

// Each test builds a small canvas tree, calls CollectUIDraws directly and reads the resulting
// quads, so order, colour and geometry are checked without running a frame. The list handed in is
// empty at each collection, since the tests count quads and index them from 0.
class UIDrawTest : public ::testing::Test {
protected:
    Node& MakeCanvas(const std::string& name, int order) {
        Node& c = engine.World().CreateNode(name);
        c.isUI = true;
        c.AddComponent<Canvas>().sortingOrder = order;
        return c;
    }
    // The red value doubles as the image's identity: Reds() later reads it back from the quads to
    // tell which image was drawn where.
    Image& MakeImage(Node& parent, const std::string& name, float red) {
        Image& i = parent.CreateChild(name).AddComponent<Image>();
        i.color = {red, 1, 1, 1};
        return i;
    }
    std::vector<float> Reds() {
        std::vector<DrawQuad> quads;
        CollectUIDraws(engine.World(), engine.Render(), quads);
        std::vector<float> r;
        for (const DrawQuad& q : quads) r.push_back(q.color.r);
        return r;
    }
    testing::TestEngine engine;
};

TEST_F(UIDrawTest, CanvasesBySortingOrderThenHierarchyOrder) {
    Node& top = MakeCanvas("top", 2);
    Node& low = MakeCanvas("low", 1);
    Image& parent = MakeImage(low, "parent", 0.1f);
    MakeImage(parent.GetNode(), "child", 0.2f);
    MakeImage(low, "sibling", 0.3f);
    MakeImage(top, "over", 0.4f);
    Node& persistent = MakeCanvas("persistent", 1);  // same order as low, made later: after it
    engine.World().DontDestroyOnLoad(persistent);
    MakeImage(persistent, "hud", 0.35f);
    // A node comes before its children and a subtree before the next sibling, giving 0.1, 0.2, 0.3
    // for the low canvas. The top canvas was made first, yet its 0.4 comes last because its order
    // is 2.
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.35f, 0.4f}));

    parent.GetNode().SetActive(false);  // the whole subtree goes
    // Disabling the canvas component removes 0.4 although its node stays active; the inactive
    // parent takes 0.1 and 0.2 with it.
    top.GetComponent<Canvas>()->enabled = false;
    EXPECT_EQ(Reds(), (std::vector<float>{0.3f, 0.35f}));
}

// A background covers its rect at the sprite's own proportions; fitting keeps them inside the rect.
TEST_F(UIDrawTest, CoverFillsTheRectAtTheSpritesProportionsAndFitStaysInside) {
    Node& c = MakeCanvas("c", 0);
    struct Case {
        const char* name;
        int spriteW, spriteH;
        bool fit, cover;
        Rect want;  // on the 720 x 1280 screen
    };
    // Covering takes the larger of the two scales, fitting the smaller. For 200 x 100 they are 3.6
    // and 12.8: covering gives 2560 x 1280, and centring puts x at (720 - 2560) / 2 = -920. For a
    // fitted 100 x 100 the smaller is 7.2, giving 720 x 720 at y (1280 - 720) / 2 = 280.
    const Case cases[] = {
        {"square art covering a tall rect", 100, 100, false, true, {-280, 0, 1280, 1280}},
        {"wide art covering a tall rect", 200, 100, false, true, {-920, 0, 2560, 1280}},
        {"tall art covering a tall rect", 100, 400, false, true, {0, -800, 720, 2880}},
        {"cover wins over fit", 100, 100, true, true, {-280, 0, 1280, 1280}},
        {"square art fitted", 100, 100, true, false, {0, 280, 720, 720}},
        {"stretched", 100, 100, false, false, {0, 0, 720, 1280}},
    };
    for (const Case& k : cases) {
        Node& n = c.CreateChild(k.name);
        // Anchors on opposite corners with no extra size stretch the node over the whole canvas,
        // so the rect to fill is the full 720 x 1280 screen.
        n.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        Image& img = n.AddComponent<Image>();
        // No picture is loaded; a texture id and a size are set by hand, and the proportions come
        // from that size.
        img.sprite.texture = 1;
        img.sprite.width = k.spriteW;
        img.sprite.height = k.spriteH;
        img.preserveAspect = k.fit;
        img.cover = k.cover;
        std::vector<DrawQuad> quads;
        CollectUIDraws(engine.World(), engine.Render(), quads);
        ASSERT_EQ(quads.size(), 1u) << k.name;
        EXPECT_NEAR(quads[0].dst.x, k.want.x, 0.01f) << k.name;
        EXPECT_NEAR(quads[0].dst.y, k.want.y, 0.01f) << k.name;
        EXPECT_NEAR(quads[0].dst.width, k.want.width, 0.01f) << k.name;
        EXPECT_NEAR(quads[0].dst.height, k.want.height, 0.01f) << k.name;
        // Hidden before the next case, or its quad would still be collected and the count of one
        // would fail.
        n.SetActive(false);
    }
}

TEST_F(UIDrawTest, GroupAlphaMultipliesAndPressedButtonsAreTinted) {
    Node& c = MakeCanvas("c", 0);
    Node& panel = c.CreateChild("panel");
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& inner = panel.CreateChild("inner");
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& img = MakeImage(inner, "img", 1);
    img.color.a = 0.8f;
    Button& b = img.GetNode().AddComponent<Button>();
    std::vector<DrawQuad> quads;
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 1u);
    // Nested groups multiply with the image's own alpha: 0.5 x 0.5 x 0.8 = 0.2.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.2f);

    b.interactable = false;
    quads.clear();
    CollectUIDraws(engine.World(), engine.Render(), quads);
    // The image's red is 1, so the quad shows the button's disabled red unchanged.
    EXPECT_FLOAT_EQ(quads[0].color.r, b.disabledColor.r);

    // Zero on the outer group is enough, whatever the inner group and the image hold.
    panel.GetComponent<CanvasGroup>()->alpha = 0;  // fully transparent: nothing drawn
    quads.clear();
    CollectUIDraws(engine.World(), engine.Render(), quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(UIDrawTest, TextIsRenderedAtScreenSizeAndShrunkToFitItsWidth) {
    engine.Render().SetScreenSize(1440, 2560);  // scale 2
    Node& c = MakeCanvas("c", 0);
    Node& n = c.CreateChild("label");
    // 200 x 60 canvas px become 400 x 120 on this screen.
    n.rect.sizeDelta = {200, 60};
    Text& t = n.AddComponent<Text>();
    t.fontSize = 40;
    t.alignment = TextAnchor::MiddleLeft;
    t.text = "ab";
    std::vector<DrawQuad> quads;
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 1u);
    // Measured in screen pixels like the quads, so the two compare directly.
    const Rect box = ScreenRectOf(n);
    // 40 canvas px x 2, at the null backend's line height for the face
    EXPECT_EQ(engine.Render().Info(quads[0].texture).height,
              static_cast<int>(80 * EstimatedMetrics(t.face).lineHeight));
    EXPECT_FLOAT_EQ(quads[0].dst.x, box.x);  // left aligned

    t.text = "a much longer label than fits";
    quads.clear();
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 1u);
    // The long text must end up no wider than the 400 px box and not spill over its left edge; the
    // small margin allows for rounding.
    EXPECT_LE(quads[0].dst.width, box.width + 0.01f);
    EXPECT_GE(quads[0].dst.x, box.x - 0.01f);
}

TEST_F(UIDrawTest, SlicedImageKeepsBordersAtDesignSizeAndSetNativeSizeUsesTheSprite) {
    engine.AddSprite("frame", 400, 200);
    // The sprite's pixels per unit and borders come from this entry, which is in place before the
    // sprite is fetched below.
    engine.AddResource("Sprites/sprites.json", R"({"frame": {"ppu": 200, "border": [20, 20, 10, 10]}})");
    engine.Render().SetScreenSize(1440, 2560);
    Node& c = MakeCanvas("c", 0);
    Image& img = MakeImage(c, "frame", 1);
    img.sprite = engine->sprites().Get("frame");
    img.GetNode().rect.anchorMax = {1, 1};  // stretched: SetNativeSize collapses it
    img.SetNativeSize();
    // 400 x 200 texture px at 200 per unit are 2 x 1 units, and a unit is 100 canvas px.
    EXPECT_EQ(img.GetNode().rect.sizeDelta, (Vec2{200, 100}));
    EXPECT_EQ(img.GetNode().rect.anchorMax, img.GetNode().rect.anchorMin);
    img.type = Image::Sliced;
    std::vector<DrawQuad> quads;
    CollectUIDraws(engine.World(), engine.Render(), quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].slice[0], 20);
    EXPECT_FLOAT_EQ(quads[0].sliceScale, 1);  // 20 texture px = 10 canvas px = 20 screen px
    // The 200 canvas px wide node doubles to 400 screen px at this screen size.
    EXPECT_FLOAT_EQ(quads[0].dst.width, 400);
}

TEST_F(UIDrawTest, SliderFillFollowsTheValueClampedToItsRange) {
    Node& c = MakeCanvas("c", 0);
    Node& s = c.CreateChild("progress");
    Node& fill = s.CreateChild("Fill");
    Slider& slider = s.AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.minValue = 10;
    slider.maxValue = 30;
    // The fill is the value's share of the range: (15 - 10) / (30 - 10) = 0.25. 99 counts as 30
    // and -5 as 10. The first entry spells out std::pair so that the list's element type can be
    // deduced.
    for (auto [v, want] : {std::pair{15.0f, 0.25f}, {30.0f, 1.0f}, {99.0f, 1.0f}, {-5.0f, 0.0f}}) {
        slider.SetValue(v);
        EXPECT_FLOAT_EQ(fill.rect.anchorMax.x, want) << v;
    }
    // The stored value is clamped too, not just the fill: the last call passed -5.
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

}  // namespace
}  // namespace tess
