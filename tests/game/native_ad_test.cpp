// The native ad: one load when the component is made, rendered once on the first frame after it
// arrives (icon quad at (1, 1, 1), black headline), a tap on the icon recorded as a click, nothing on
// a failed load; and the UI form the menu uses.
#include <gtest/gtest.h>

#include "SDKScripts/native/NativeAdScript.h"
#include "ads_fixture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Text.h"
#include "services/ads/NativeAd.h"

namespace {

// Runs NativeAdScript in a small scene and judges it by what it leaves behind: the requests the ad
// host recorded, the log lines and the nodes it made. A test that goes through the ads service
// calls StartAds first, then adds the component, whose load is requested at once, and then steps
// frames so the ad can arrive and be drawn. World-space tests add it through Make, which also
// creates the camera that Tap needs; the UI test adds it to a panel instead. The last test builds
// an ad by hand and needs neither the service nor the component.
class NativeAdTest : public AdsFixture {
protected:
    NativeAdScript& Make() {
        tess::Node& cam = World().CreateNode("Main Camera");
        cam.tag = "MainCamera";
        cam.localPosition = {0, 0, -10};
        camera = &cam.AddComponent<tess::Camera>();
        return World().CreateNode("NativeAd").AddComponent<NativeAdScript>(app.ads);
    }
    // Counts direct children of the root only, so it sees the nodes of the world-space form but
    // would miss any placed under a canvas panel.
    int NodesNamed(const std::string& name) {
        int n = 0;
        for (const auto& child : World().Root().Children()) n += child->name == name ? 1 : 0;
        return n;
    }
    // Projects the world point through the camera Make stored, so Make must have run: the pointer
    // is null until then. Down and Up go in on separate frames, so a tap moves the game on by two.
    void Tap(tess::Vec3 world) {
        const tess::Vec3 screenPoint = camera->WorldToScreenPoint(world);
        E().input.Push({tess::InputEventType::Down, {screenPoint.x, screenPoint.y}, ""});
        Step(1);
        E().input.Push({tess::InputEventType::Up, {screenPoint.x, screenPoint.y}, ""});
        Step(1);
    }
    tess::Camera* camera = nullptr;
};

TEST_F(NativeAdTest, LoadsOnceAndRendersOnceOnTheFrameAfterTheAdArrives) {
    StartAds();
    NativeAdScript& native = Make();
    EXPECT_EQ(CountRequests("native", "load"), 1);
    // The newest request is still the load here, so its detail is the ad unit that was asked for.
    EXPECT_EQ(Host().Requests().All().back()["detail"], E().settings().GetString("adUnitNative"));
    EXPECT_EQ(NodesNamed("NativeAdIcon"), 0);  // nothing before the ad arrives

    Deliver();  // the load completes during the timed calls, after the frame's updates
    EXPECT_TRUE(native.nativeAdLoaded);
    EXPECT_EQ(NodesNamed("NativeAdIcon"), 0);
    Step(1);
    // The flag is a one-frame handover: the load raises it, and the frame that draws the ad lowers
    // it again.
    EXPECT_FALSE(native.nativeAdLoaded);
    // Five more frames give a repeated rendering the chance to show up as a count of 2.
    Step(5);
    EXPECT_EQ(NodesNamed("NativeAdIcon"), 1);
    EXPECT_EQ(NodesNamed("NativeAdHeadline"), 1);
    EXPECT_EQ(CountRequests("native", "load"), 1);

    tess::Node& icon = *native.icon;
    EXPECT_EQ(icon.Position(), (tess::Vec3{1, 1, 1}));
    const tess::Sprite& sprite = icon.GetComponent<tess::SpriteRenderer>()->sprite;
    EXPECT_TRUE(sprite.Valid());
    EXPECT_FLOAT_EQ(sprite.WorldSize().x, 1.0f);  // a unit quad
    const tess::TextMesh& text = *native.headline->GetComponent<tess::TextMesh>();
    EXPECT_EQ(text.text, "Scripted native ad");
    EXPECT_EQ(text.color, tess::Color::Black());
    EXPECT_FLOAT_EQ(text.characterSize, 0.5f);
    EXPECT_EQ(LinesWith("NATIVE ADS=>  NATIVE AD LOADED...:"), 1);
}

TEST_F(NativeAdTest, ATapOnTheIconIsAClickOnTheAdAndATapElsewhereIsNot) {
    StartAds();
    NativeAdScript& native = Make();
    Step(3);
    ASSERT_TRUE(native.icon);
    // The miss goes first, so the click counted afterwards can only come from the second tap.
    Tap({3, -3, 0});
    EXPECT_EQ(CountRequests("native", "click"), 0);
    // 0.2 from the icon's position on each axis, within half the side of the unit quad.
    Tap({1.2f, 0.8f, 0});
    EXPECT_EQ(CountRequests("native", "click"), 1);
    // The ad's own counter must agree with the host's record.
    EXPECT_EQ(native.nativeAd->Clicks(), 1);
}

// A panel over the icon takes the touch: the ad behind it is not clicked.
TEST_F(NativeAdTest, ATapOnAPanelOverTheIconIsNoClick) {
    StartAds();
    NativeAdScript& native = Make();
    Step(3);
    ASSERT_TRUE(native.icon);
    tess::Node& canvas = World().CreateNode("Canvas");
    canvas.AddComponent<tess::Canvas>();
    tess::Node& panel = canvas.CreateChild("Panel");
    // Anchors from corner to corner stretch the panel over the whole canvas, so it covers the icon
    // wherever the camera projects it.
    panel.rect.anchorMin = {0, 0};
    panel.rect.anchorMax = {1, 1};
    panel.AddComponent<tess::Image>();
    // The same point that counts as a click without the panel, so only the panel can make the
    // difference.
    Tap({1.2f, 0.8f, 0});
    EXPECT_EQ(CountRequests("native", "click"), 0);
}

TEST_F(NativeAdTest, AFailedLoadMakesNothingAndLogsTheReason) {
    StartAds("none");
    Make();
    Step(5);
    EXPECT_EQ(NodesNamed("NativeAdIcon"), 0);
    EXPECT_EQ(NodesNamed("NativeAdHeadline"), 0);
    EXPECT_EQ(LinesWith("NATIVE ADS=>  NATIVE AD FAILED TO LOAD...:no ad network configured"), 1);
    EXPECT_EQ(LinesWith("Native ad loaded."), 0);
}

TEST_F(NativeAdTest, UnderAUIParentTheIconIsAButtonWhoseClickIsRecorded) {
    StartAds();
    tess::Node& canvas = World().CreateNode("Canvas");
    canvas.AddComponent<tess::Canvas>();
    tess::Node& panel = canvas.CreateChild("Panel");
    NativeAdScript& native = panel.AddComponent<NativeAdScript>(app.ads);
    // Set before any frame is stepped, because the choice between world and UI form has to be
    // known when the ad is drawn.
    native.uiParent = &panel;
    Step(3);
    ASSERT_TRUE(native.icon);
    EXPECT_EQ(native.icon->Parent(), &panel);
    EXPECT_NE(native.icon->GetComponent<tess::RawImage>()->texture, 0u);
    // Too long for one readable line: two, split at the space nearest the middle.
    EXPECT_EQ(native.headline->GetComponent<tess::Text>()->text, "Scripted");
    // The headline has 18 characters with spaces at indexes 8 and 15; 8 is nearer the middle, 9,
    // so two words go to the second line.
    ASSERT_NE(panel.Find("NativeAdHeadline2"), nullptr);
    EXPECT_EQ(panel.Find("NativeAdHeadline2")->GetComponent<tess::Text>()->text, "native ad");
    EXPECT_GE(native.headline->GetComponent<tess::Text>()->fontSize, 24) << "readable beside the mascot";
    tess::Node* badge = panel.FindPath("NativeAdBadge/Label");
    ASSERT_NE(badge, nullptr) << "the ad is not marked as one";
    EXPECT_EQ(badge->GetComponent<tess::Text>()->text, "Ad");
    // Calls the button directly, so this checks its link to the ad and not the hit test.
    native.icon->GetComponent<tess::Button>()->Click();
    EXPECT_EQ(CountRequests("native", "click"), 1);
}

TEST_F(NativeAdTest, AnAdRegistersOneIconOnly) {
    tess::ads::NativeAdContent content;
    content.iconWidth = 2;
    content.iconHeight = 2;
    // 2 x 2 pixels of 4 bytes each make 16, all opaque white.
    content.iconRgba.assign(16, 255);
    content.headline = "pixels";
    auto ad = std::make_shared<tess::ads::NativeAd>(content, "unit", "test");
    EXPECT_TRUE(ad->GetIconTexture(E()).Valid());
    tess::Node& a = World().CreateNode("A");
    tess::Node& b = World().CreateNode("B");
    EXPECT_TRUE(ad->RegisterIconImage(a));
    EXPECT_FALSE(ad->RegisterIconImage(b));
    // A refused node must be left without a click area, or it could still take taps for the ad.
    EXPECT_EQ(b.GetComponent<tess::ads::NativeAdClickArea>(), nullptr);
}

}  // namespace
