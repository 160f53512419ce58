// Effect pools, press feedback, the FPS window, the skeleton throttles and the background's cover scale.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/board/Data.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/visual/ButtonClickEffect.h"
#include "Scripts/visual/CoverBackground.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/HUDFPS.h"
#include "Scripts/visual/Pools.h"
#include "Scripts/visual/ThrottledSkeleton.h"
#include "engine/io/Settings.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Text.h"

namespace {

class PoolsTest : public GameTestFixture {
protected:
    PoolsTest() {
        pools = &World().CreateNode("Pools").AddComponent<Pools>();
        pools->objectPrefabs = EffectPrefabs::All();
        Step(1);
    }
    Pools* pools = nullptr;
};

TEST_F(PoolsTest, MakesNamedCopiesUnderThePoolAndNoneForAnUnknownName) {
    ASSERT_EQ(pools->pooledObjects.size(), 8u);
    for (const char* name : {"Explosive", "0", "3", "5", "Suggest"}) {
        tess::Node* made = pools->GetObjectForType(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->name, name);
        EXPECT_EQ(made->Parent(), &pools->GetNode());
    }
    EXPECT_EQ(pools->GetObjectForType("6"), nullptr);
    EXPECT_EQ(pools->GetObjectForType(""), nullptr);
}

TEST_F(PoolsTest, ZeroDelayDestroysAtOnceADelayAfterIt) {
    tess::Ref<tess::Node> now(pools->GetObjectForType("2"));
    tess::Ref<tess::Node> later(pools->GetObjectForType("Explosive"));
    pools->PoolObject(now.get(), 0);
    EXPECT_TRUE(now->IsDestroyPending());
    pools->PoolObject(later.get(), 0.7f);
    Step(1);
    EXPECT_FALSE(now);
    E().Frame(0.7 - 1.0 / 60 - 0.001);
    EXPECT_TRUE(later);
    EXPECT_FALSE(later->IsDestroyPending());
    E().Frame(0.002);
    EXPECT_FALSE(later);
}

TEST_F(PoolsTest, AnObjectThatIsNoTemplateCopyIsLeftAlone) {
    tess::Ref<tess::Node> stranger(&World().CreateNode("Board"));
    pools->PoolObject(stranger.get(), 0);
    pools->PoolObject(stranger.get(), 0.5f);
    Seconds(1);
    EXPECT_TRUE(stranger);
    EXPECT_FALSE(stranger->IsDestroyPending());
    pools->PoolObject(nullptr, 0);
}

TEST_F(PoolsTest, ADelayedDisposalOfAnAlreadyDestroyedCopyDoesNothing) {
    tess::Node* made = pools->GetObjectForType("1");
    pools->PoolObject(made, 1.5f);
    World().Destroy(made);
    Seconds(2);  // the pending disposal finds its target gone (sanitizers would catch a dangling use)
    EXPECT_TRUE(pools->GetNode().Children().empty());
}

class ButtonClickEffectTest : public GameTestFixture {
protected:
    ButtonClickEffectTest() {
        app.sound.pool = &World().CreateNode("PoolsSound").AddComponent<PoolsSound>();
        tess::Node& canvas = World().CreateNode("Canvas");
        canvas.AddComponent<tess::Canvas>();
        tess::Node& n = canvas.CreateChild("Button");
        button = &n.AddComponent<tess::Button>();
        effect = &n.AddComponent<ButtonClickEffect>(app);
        button->onClick.AddListener([this] { allowedSeenByAction.push_back(app.isAllowShowVideo); });
        Step(1);
        E().audio().TakePlayed();
    }
    int Clicks() {
        int n = 0;
        for (const auto& p : E().audio().TakePlayed()) {
            EXPECT_EQ(p.name, "btn");
            EXPECT_FLOAT_EQ(p.volume, 0.6f);
            ++n;
        }
        return n;
    }
    tess::Button* button = nullptr;
    ButtonClickEffect* effect = nullptr;
    std::vector<bool> allowedSeenByAction;
};

TEST_F(ButtonClickEffectTest, PulsesOncePerPressAndIgnoresPressesDuringThePulse) {
    button->Click();
    EXPECT_EQ(Clicks(), 1);
    Seconds(0.2);
    EXPECT_GT(effect->GetNode().localScale.x, 1.05f);
    button->Click();  // mid-pulse
    EXPECT_EQ(Clicks(), 0);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(effect->GetNode().localScale.x, 1.0f);
    EXPECT_FALSE(effect->IsClick());
    button->Click();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonClickEffectTest, AOneClickButtonStaysInertAfterItsFirstPress) {
    effect->oneClick = true;
    button->Click();
    Seconds(1);
    button->Click();
    Seconds(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(effect->IsClick());
}

TEST_F(ButtonClickEffectTest, TheAdFreeFlagIsSetBeforeTheButtonsOwnAction) {
    struct Case {
        bool isDeniAds;
        bool allowed;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, false}}) {
        effect->isDeniAds = c.isDeniAds;
        app.isAllowShowVideo = !c.allowed;
        button->Click();
        EXPECT_EQ(app.isAllowShowVideo, c.allowed) << "isDeniAds " << c.isDeniAds;
        ASSERT_FALSE(allowedSeenByAction.empty());
        EXPECT_EQ(allowedSeenByAction.back(), c.allowed);
        Seconds(0.5);
    }
}

TEST_F(ButtonClickEffectTest, SoundOffStillPulsesSilently) {
    app.isSound = 0;
    button->Click();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(effect->IsClick());
}

// The 7.2 x 12.8 background art covers every window at one scale for both axes.
TEST(CoverBackground, ScaleCoversTheWholeViewAtOneScale) {
    struct Case {
        int w, h;
        float viewHeight, scale;
    };
    const Case cases[] = {
        {720, 1280, 12.8f, 1},              // the design shape
        {1280, 720, 12.8f, 22.7556f / 7.2f},  // wide: the width decides
        {900, 900, 12.8f, 12.8f / 7.2f},
        {600, 1300, 15.6f, 15.6f / 12.8f},  // tall: the camera shows more height, the height decides
        {0, 0, 12.8f, 1},                   // a minimised window keeps the art as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CoverScale({7.2f, 12.8f}, c.viewHeight, c.w, c.h), c.scale, 1e-3f) << c.w << "x" << c.h;
}

TEST(HUDFPSFormat, FixedPointWithClampedDecimals) {
    struct Case {
        float rate;
        int decimals;
        const char* text;
    };
    for (Case c : {Case{60.0f, 1, "60.0"}, Case{59.94f, 1, "59.9"}, Case{29.96f, 1, "30.0"}, Case{12.3456f, 2, "12.35"},
                   Case{12.5f, 0, "12"}, Case{7.25f, -3, "7"}, Case{1.5f, 40, "1.5000000000"},
                   Case{std::nanf(""), 1, "NaN"}}) {
        EXPECT_EQ(HUDFPS::FormatRate(c.rate, c.decimals), c.text) << c.rate << " " << c.decimals;
    }
}

TEST(HUDFPSFormat, TintByRate) {
    struct Case {
        float rate;
        tess::Color tint;
    };
    for (Case c : {Case{60, HUDFPS::GREEN}, Case{30, HUDFPS::GREEN}, Case{29.99f, HUDFPS::RED}, Case{10.01f, HUDFPS::RED},
                   Case{10, HUDFPS::YELLOW}, Case{0, HUDFPS::YELLOW}, Case{std::nanf(""), HUDFPS::YELLOW}}) {
        EXPECT_EQ(HUDFPS::TintFor(c.rate), c.tint) << c.rate;
    }
}

class HUDFPSTest : public GameTestFixture {
protected:
    HUDFPS& Make(bool show) {
        E().settings().Set("showFps", show);
        hud = &World().CreateNode("HUDFPS").AddComponent<HUDFPS>();
        return *hud;
    }
    HUDFPS* hud = nullptr;
};

TEST_F(HUDFPSTest, MeasuresTheRateAndTintsTheWindow) {
    HUDFPS& h = Make(true);
    Step(1);
    EXPECT_EQ(h.FpsText(), "NaN") << "the first measurement runs before any frame";
    EXPECT_EQ(h.CurrentColor(), HUDFPS::YELLOW);
    ASSERT_TRUE(h.IsShown());
    EXPECT_EQ(h.GetNode().Parent(), &World().PersistentRoot());

    Seconds(0.55);
    EXPECT_EQ(h.LabelText(), "60.0 FPS");
    EXPECT_EQ(h.CurrentColor(), HUDFPS::GREEN);

    for (int i = 0; i < 24; ++i) E().Frame(1.0 / 20);  // the last whole window is all 20 fps
    EXPECT_EQ(h.LabelText(), "20.0 FPS");
    EXPECT_EQ(h.CurrentColor(), HUDFPS::RED);
    Step(1);
    auto* label = h.GetNode().GetComponentInChildren<tess::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "20.0 FPS");
    EXPECT_EQ(label->color, HUDFPS::RED);

    h.updateColor = false;
    Step(1);
    EXPECT_EQ(label->color, tess::Color::White());
}

TEST_F(HUDFPSTest, HiddenUnlessTheSettingIsOn) {
    HUDFPS& h = Make(false);
    Step(40);
    EXPECT_FALSE(h.IsShown());
    EXPECT_EQ(h.GetNode().GetComponentInChildren<tess::Text>(), nullptr);
    EXPECT_EQ(h.FpsText(), "60.0");
}

TEST_F(HUDFPSTest, TheWindowFollowsADrag) {
    HUDFPS& h = Make(true);
    Step(1);
    auto press = [&](tess::InputEventType type, float x, float yFromTop) {
        E().input.Push({type, {x, 1280 - yFromTop}, ""});
        Step(1);
    };
    press(tess::InputEventType::Down, 30, 30);
    press(tess::InputEventType::Move, 130, 80);
    press(tess::InputEventType::Up, 130, 80);
    EXPECT_FLOAT_EQ(h.startRect.x, 110);
    EXPECT_FLOAT_EQ(h.startRect.y, 60);
    // A drag that starts outside the window leaves it.
    press(tess::InputEventType::Down, 600, 600);
    press(tess::InputEventType::Move, 500, 500);
    press(tess::InputEventType::Up, 500, 500);
    EXPECT_FLOAT_EQ(h.startRect.x, 110);
}

class ThrottleTest : public GameTestFixture {};

TEST_F(ThrottleTest, TwentyFourUpdatesASecondAtSixtyFrames) {
    auto& t = World().CreateNode("Skeleton").AddComponent<ThrottledSkeleton>();
    Step(1);  // Start runs one update with nothing gathered
    ASSERT_EQ(t.UpdateCount(), 1);
    EXPECT_FLOAT_EQ(t.DeltaTime(), -t.timeInterval + 1.0f / 60);

    std::vector<int> gaps;
    int last = 0, lastCount = t.UpdateCount();
    for (int frame = 1; frame <= 600; ++frame) {
        Step(1);
        if (t.UpdateCount() != lastCount) {
            gaps.push_back(frame - last);
            last = frame;
            lastCount = t.UpdateCount();
        }
    }
    // 601 frames of 1/60 s after the start: floor(601 / 60 * 24 - 1) = 239 updates.
    EXPECT_EQ(t.UpdateCount() - 1, 239);
    for (size_t i = 1; i < gaps.size(); ++i) EXPECT_TRUE(gaps[i] == 2 || gaps[i] == 3) << gaps[i];
}

}  // namespace
