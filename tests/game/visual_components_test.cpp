// Effect spawner, press feedback, the FPS window and the background's cover scale.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scripts/board/Data.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/visual/ButtonClickEffect.h"
#include "Scripts/visual/CoverBackground.h"
#include "Scripts/visual/EffectPrefabs.h"
#include "Scripts/visual/EffectSpawner.h"
#include "Scripts/visual/HUDFPS.h"
#include "engine/io/Settings.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Text.h"

namespace {

// Exercises visual helpers: effect copies and their disposal, a button's press pulse and click
// sound, the cover scale, and the FPS window. The fixtures build nodes in the test world, then
// drive the clock by frames (Step), by seconds (Seconds) or by one frame of a chosen length
// (E().Frame). Results are read from node state, played sounds and label text. The cover-scale,
// format and tint checks are table-driven and need no world.
class EffectSpawnerTest : public GameTestFixture {
protected:
    EffectSpawnerTest() {
        spawner = &World().CreateNode("EffectSpawner").AddComponent<EffectSpawner>();
        spawner->objectPrefabs = EffectPrefabs::All();
        Step(1);
    }
    EffectSpawner* spawner = nullptr;
};

TEST_F(EffectSpawnerTest, MakesNamedCopiesUnderThePoolAndNoneForAnUnknownName) {
    for (const char* name : {"Explosive", "0", "3", "5", "Suggest"}) {
        tess::Node* made = spawner->Spawn(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->name, name);
        EXPECT_EQ(made->Parent(), &spawner->GetNode());
    }
    EXPECT_EQ(spawner->Spawn("6"), nullptr);
    EXPECT_EQ(spawner->Spawn(""), nullptr);
}

TEST_F(EffectSpawnerTest, ZeroDelayDestroysAtOnceADelayAfterIt) {
    // Held through Ref, since both nodes die during the test: a Ref turns false once its node is
    // gone, where a raw pointer would dangle.
    tess::Ref<tess::Node> now(spawner->Spawn("2"));
    tess::Ref<tess::Node> later(spawner->Spawn("Explosive"));
    spawner->DestroyAfter(now.get(), 0);
    EXPECT_TRUE(now->IsDestroyPending());
    spawner->DestroyAfter(later.get(), 0.7f);
    Step(1);
    EXPECT_FALSE(now);
    // Step(1) already used 1/60 s of the delay, so this frame ends at 0.699 s, just short of 0.7
    // s. The 0.002 s frame below crosses it.
    E().Frame(0.7 - 1.0 / 60 - 0.001);
    EXPECT_TRUE(later);
    EXPECT_FALSE(later->IsDestroyPending());
    E().Frame(0.002);
    EXPECT_FALSE(later);
}

TEST_F(EffectSpawnerTest, AnObjectThatIsNoTemplateCopyIsLeftAlone) {
    tess::Ref<tess::Node> stranger(&World().CreateNode("Board"));
    spawner->DestroyAfter(stranger.get(), 0);
    spawner->DestroyAfter(stranger.get(), 0.5f);
    Seconds(1);
    EXPECT_TRUE(stranger);
    EXPECT_FALSE(stranger->IsDestroyPending());
    // A null target must be accepted without a crash.
    spawner->DestroyAfter(nullptr, 0);
}

TEST_F(EffectSpawnerTest, ADelayedDisposalOfAnAlreadyDestroyedCopyDoesNothing) {
    tess::Node* made = spawner->Spawn("1");
    spawner->DestroyAfter(made, 1.5f);
    // Destroyed by another route while the 1.5 s disposal is still waiting.
    World().Destroy(made);
    Seconds(2);  // the pending disposal finds its target gone (sanitizers would catch a dangling use)
    EXPECT_TRUE(spawner->GetNode().Children().empty());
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
        // Records the flag as the button's own action sees it, which shows whether the effect had
        // set it by then.
        button->onClick.AddListener([this] { allowedSeenByAction.push_back(app.isAllowShowVideo); });
        Step(1);
        // Drops sounds from the set-up so that Clicks() counts only a test's own presses.
        E().audio().TakePlayed();
    }
    // Takes the played sounds out of the audio log, so each call counts the clicks since the
    // previous one.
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
    // 0.45 s after the first press the scale is back to 1, so the press at 0.2 s did not restart
    // the pulse.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(effect->GetNode().localScale.x, 1.0f);
    EXPECT_FALSE(effect->IsClick());
    button->Click();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonClickEffectTest, AOneClickButtonStaysInertAfterItsFirstPress) {
    effect->oneClick = true;
    button->Click();
    // Long enough for the pulse to end, so it is oneClick and not a running pulse that blocks the
    // second press.
    Seconds(1);
    button->Click();
    Seconds(1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(effect->IsClick());
}

TEST_F(ButtonClickEffectTest, TheAdFreeFlagIsSetBeforeTheButtonsOwnAction) {
    struct Case {
        bool isDenyAds;
        bool allowed;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, false}}) {
        effect->isDenyAds = c.isDenyAds;
        // Starts from the opposite value; a click that left the flag alone would fail.
        app.isAllowShowVideo = !c.allowed;
        button->Click();
        EXPECT_EQ(app.isAllowShowVideo, c.allowed) << "isDenyAds " << c.isDenyAds;
        ASSERT_FALSE(allowedSeenByAction.empty());
        EXPECT_EQ(allowedSeenByAction.back(), c.allowed);
        // Lets the pulse finish, because the next case's press would be ignored during it.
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
    // The visible width is viewHeight * w / h, and the larger of the two axis ratios wins. For 600
    // x 1300 the width is 15.6 * 600 / 1300 = 7.2, a ratio of 1, while the height gives 15.6 /
    // 12.8 = 1.22.
    const Case cases[] = {
        {720, 1280, 12.8f, 1},                // the design shape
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
    // Decimals are held to 0..10, so -3 prints "7" and 40 prints ten places. 12.5 with no decimals
    // is an exact tie and goes to the even 12.
    for (Case c :
         {Case{60.0f, 1, "60.0"}, Case{59.94f, 1, "59.9"}, Case{29.96f, 1, "30.0"}, Case{12.3456f, 2, "12.35"},
          Case{12.5f, 0, "12"}, Case{7.25f, -3, "7"}, Case{1.5f, 40, "1.5000000000"}, Case{std::nanf(""), 1, "NaN"}}) {
        EXPECT_EQ(HUDFPS::FormatRate(c.rate, c.decimals), c.text) << c.rate << " " << c.decimals;
    }
}

TEST(HUDFPSFormat, TintByRate) {
    struct Case {
        float rate;
        tess::Color tint;
    };
    // Both limits are pinned: 30 is already green, 10 is still yellow, and red lies strictly
    // between. NaN takes yellow.
    for (Case c :
         {Case{60, HUDFPS::GREEN}, Case{30, HUDFPS::GREEN}, Case{29.99f, HUDFPS::RED}, Case{10.01f, HUDFPS::RED},
          Case{10, HUDFPS::YELLOW}, Case{0, HUDFPS::YELLOW}, Case{std::nanf(""), HUDFPS::YELLOW}}) {
        EXPECT_EQ(HUDFPS::TintFor(c.rate), c.tint) << c.rate;
    }
}

class HUDFPSTest : public GameTestFixture {
protected:
    HUDFPS& Make(bool show) {
        // Written before the component exists, so the value is in place whenever the component
        // first reads it.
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

    // 24 frames of 1/20 s last 1.2 s, enough to flush the window that mixes 60 and 20 fps frames.
    for (int i = 0; i < 24; ++i) E().Frame(1.0 / 20);  // the last whole window is all 20 fps
    EXPECT_EQ(h.LabelText(), "20.0 FPS");
    EXPECT_EQ(h.CurrentColor(), HUDFPS::RED);
    // One more frame before reading the Text component, which is checked apart from the value
    // LabelText() reports.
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
    // The rate is still measured while nothing is drawn.
    EXPECT_EQ(h.FpsText(), "60.0");
}

TEST_F(HUDFPSTest, TheWindowFollowsADrag) {
    HUDFPS& h = Make(true);
    Step(1);
    // Takes y from the top of the 1280-high screen and flips it, as input events count y from the
    // bottom. Each event gets its own frame.
    auto press = [&](tess::InputEventType type, float x, float yFromTop) {
        E().input.Push({type, {x, 1280 - yFromTop}, ""});
        Step(1);
    };
    press(tess::InputEventType::Down, 30, 30);
    press(tess::InputEventType::Move, 130, 80);
    press(tess::InputEventType::Up, 130, 80);
    // The pointer moved by (100, 50), so the window went from (10, 10) to (110, 60).
    EXPECT_FLOAT_EQ(h.startRect.x, 110);
    EXPECT_FLOAT_EQ(h.startRect.y, 60);
    // A drag that starts outside the window leaves it.
    press(tess::InputEventType::Down, 600, 600);
    press(tess::InputEventType::Move, 500, 500);
    press(tess::InputEventType::Up, 500, 500);
    EXPECT_FLOAT_EQ(h.startRect.x, 110);
}

}  // namespace
