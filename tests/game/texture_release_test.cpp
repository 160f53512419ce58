// Textures made at run time are freed with their owners: the null backend's own bookkeeping, the
// native ad's pixel icon and the cross-promotion clip, over repeated menu visits.
#include <memory>

#include <gtest/gtest.h>

#include "AdController/CrossProm/Scripts/CrossPromotionScript.h"
#include "GameTestFixture.h"
#include "SDKScripts/native/NativeAdScript.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "engine/scene/ui/RawImage.h"
#include "engine/scene/ui/Slider.h"
#include "engine/scene/ui/Text.h"
#include "services/ads/NativeAd.h"

namespace {

using TextureReleaseTest = GameTestFixture;

// Counts the textures created from pixels before, during and after the life of their owner. The
// null render backend keeps that count: the first test checks its bookkeeping, and the others rely
// on it for the native ad's icon and the promotion clip. Counts are compared with a starting
// value, since other textures may already be live. The owner tests repeat the cycle three times,
// so a texture left behind on one visit shows as a count that does not come back.
TEST_F(TextureReleaseTest, TheNullBackendFreesOnlyTexturesMadeFromPixels) {
    tess::NullRenderBackend& r = *screen;
    const size_t before = r.LiveCreatedTextures();
    // Four bytes per pixel: 4 * 2 * 4 = 32, and 1 * 1 * 4 = 4 for the next one.
    const tess::TextureId a = r.CreateTexture(4, 2, std::vector<uint8_t>(32, 255));
    const tess::TextureId b = r.CreateTexture(1, 1, std::vector<uint8_t>(4, 255));
    EXPECT_EQ(r.LiveCreatedTextures(), before + 2);
    r.ReleaseTexture(a);
    EXPECT_EQ(r.LiveCreatedTextures(), before + 1);
    EXPECT_EQ(r.Info(a).width, 0) << "a released id is unknown";
    EXPECT_EQ(r.Info(b).width, 1);
    r.ReleaseTexture(a);  // twice, 0 and an id never handed out: nothing happens
    r.ReleaseTexture(0);
    r.ReleaseTexture(999999);
    EXPECT_EQ(r.LiveCreatedTextures(), before + 1);

    // The backend's own cached textures stay: callers share them.
    const tess::TextureId text = r.RenderText("score", 20, tess::TextFace::Body);
    // Has no effect on a cached text texture: its size stays known, and the same text, size and
    // face still give the same id.
    r.ReleaseTexture(text);
    EXPECT_GT(r.Info(text).width, 0);
    EXPECT_EQ(r.RenderText("score", 20, tess::TextFace::Body), text);
    r.ReleaseTexture(b);
    EXPECT_EQ(r.LiveCreatedTextures(), before);
}

TEST_F(TextureReleaseTest, ANativeAdIconFromPixelsIsFreedWithItsScript) {
    tess::ads::NativeAdContent content;
    content.iconWidth = 2;
    content.iconHeight = 2;
    // 2 x 2 pixels at four bytes each make 16 bytes.
    content.iconRgba.assign(16, 200);
    content.headline = "pixels";
    const size_t before = screen->LiveCreatedTextures();
    for (int visit = 0; visit < 3; ++visit) {
        tess::Node& node = World().CreateNode("NativeAd");
        auto& script = node.AddComponent<NativeAdScript>(app.ads);  // no ad services here: it waits
        // The ad is put into the script by hand and marked as loaded, which stands for what a
        // service would deliver; the frames that follow then build the icon.
        script.nativeAd = std::make_shared<tess::ads::NativeAd>(content, "unit", "test");
        script.nativeAdLoaded = true;
        Step(2);
        ASSERT_TRUE(script.icon);
        // Copied out of the script because the script goes with its node below, while the icon has
        // to be examined afterwards.
        tess::Ref<tess::Node> icon = script.icon;
        EXPECT_TRUE(icon->GetComponent<tess::SpriteRenderer>()->sprite.Valid());
        EXPECT_EQ(screen->LiveCreatedTextures(), before + 1) << "visit " << visit;

        World().Destroy(&node);
        Step(1);
        EXPECT_EQ(screen->LiveCreatedTextures(), before) << "visit " << visit;
        ASSERT_TRUE(icon) << "the world icon is a node of its own";
        // The icon outlives the script that owned its texture, so the sprite's id must be reset to
        // 0; otherwise it would go on drawing with a released id.
        EXPECT_EQ(icon->GetComponent<tess::SpriteRenderer>()->sprite.texture, 0u)
            << "it no longer names the freed texture";
        // Destroying the ad's node does not take the icon along, so it is removed here, before the
        // next visit makes another.
        World().Destroy(icon.get());
        Step(1);
    }
}

TEST_F(TextureReleaseTest, ANativeAdWithANamedSpriteFreesNothingShared) {
    tess::ads::NativeAdContent content;
    content.iconSprite = "native_icon";
    auto ad = std::make_shared<tess::ads::NativeAd>(content, "unit", "test");
    const tess::Sprite sprite = ad->GetIconTexture(E());
    ASSERT_TRUE(sprite.Valid());
    // The icon came from a sprite named in the content, not from pixels of the ad, so releasing it
    // must leave the texture usable by others.
    ad->ReleaseIconTexture(E());
    EXPECT_GT(screen->Info(sprite.texture).width, 0);
}

TEST_F(TextureReleaseTest, EachMenuVisitsPromoClipTextureIsFreedWithThePanel) {
    const size_t before = screen->LiveCreatedTextures();
    for (int visit = 0; visit < 3; ++visit) {
        tess::Node& canvas = World().CreateNode("Canvas");
        canvas.AddComponent<tess::Canvas>();
        auto& cross = canvas.AddComponent<CrossPromotionScript>();
        // The script's references are filled in by hand, and before the first frame, so that they
        // are in place when the component starts to run.
        cross.parentGroup = &canvas.AddComponent<tess::CanvasGroup>();
        cross.parentButton = &canvas.CreateChild("Whole").AddComponent<tess::Button>();
        cross.play = &canvas.CreateChild("Play").AddComponent<tess::Button>();
        cross.img = &canvas.CreateChild("Video").AddComponent<tess::RawImage>();
        cross.progress = &canvas.CreateChild("Progress").AddComponent<tess::Slider>();
        Step(3);
        ASSERT_TRUE(cross.IsShown()) << "visit " << visit;
        // Three frames have run and there is still only one new texture, so the clip does not
        // create one for each frame.
        EXPECT_EQ(screen->LiveCreatedTextures(), before + 1) << "visit " << visit;

        World().Destroy(&canvas);
        Step(1);
        EXPECT_EQ(screen->LiveCreatedTextures(), before) << "visit " << visit;
    }
}

}  // namespace
