// The menu scene: the entrance that gates a game start, the mode buttons by tutorial step, the exit
// into the game, the back key by keyboard and by controller, and the settings panel's switches and
// layout.
#include <gmock/gmock.h>

#include "Scenes/MenuScene.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/Menu.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/FocusRing.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UILayout.h"
#include "screens_fixture.h"

namespace {

// Loads the real menu scene from chosen stored settings and drives it through its own methods, key
// events and controller events on a manual clock. Open has to come first, since M and the lookups
// of Setting dereference what the scene has built. Tests then wait out the entrance, act, and
// check the scene name, the app's idPopup and mode, and the nodes. Stored settings are checked by
// reading the file through a second PrefStore. The panel layout test skips Open and builds a
// settings panel in a scene of its own.
class MenuTest : public GameTestFixture {
protected:
    // Writes and flushes the preferences before the scene loads, so the menu comes up with them.
    // It is a method and not the constructor because each test picks its own tutorial step, and
    // because a gtest ASSERT needs a function that returns void.
    void Open(int countHelp, int music = 1) {
        E().prefs().SetInt(Data::KEY_HELP, countHelp);
        E().prefs().SetInt(Data::KEY_MUSIC, music);
        E().prefs().Flush();
        // No ad is ever ready, so a mode press is answered at once.
        E().settings().Set("adNetwork", "none");
        E().RegisterScene("Menu", [this](tess::Scene& s) { BuildMenuScene(s, app); });
        // An empty scene is enough for the game, as the tests look no further than its name.
        E().RegisterScene("GamePlay", [](tess::Scene&) {});
        E().LoadScene("Menu");
        Step(2);
        ASSERT_NE(Find<Menu>(), nullptr);
    }
    Menu& M() { return *Find<Menu>(); }
    void Back() {
        // The event is queued by Push and handled in the frame that follows, so the result can be
        // checked as soon as Back returns.
        E().input.Push(tess::InputEvent{tess::InputEventType::Key, {0, 0}, "escape"});
        Step(1);
    }
};

TEST_F(MenuTest, FirstGameShowsTheEightByEightButtonAlone) {
    Open(0);
    EXPECT_FALSE(M().buttonBomb->activeSelf());
    EXPECT_FALSE(M().buttonRotate->activeSelf());
    EXPECT_FALSE(M().button1010->activeSelf());
    // With its neighbours hidden the button sits in the middle, at x = 0.
    EXPECT_EQ(M().button88->rect.anchoredPosition, (tess::Vec2{0, 290}));
    Seconds(2);
    EXPECT_FLOAT_EQ(M().button88->localScale.x, 1.0f);
    EXPECT_TRUE(M().IsEndEffect());
}

TEST_F(MenuTest, ModeButtonsSpreadAfterTheTutorial) {
    Open(4);
    Seconds(2);
    EXPECT_TRUE(M().buttonBomb->activeSelf());
    // The side buttons end at equal distances, 155 to the left and to the right, once the entrance
    // has run.
    EXPECT_FLOAT_EQ(M().buttonBomb->rect.anchoredPosition.x, -155);
    EXPECT_FLOAT_EQ(M().buttonRotate->rect.anchoredPosition.x, 155);
    EXPECT_FLOAT_EQ(M().top->rect.anchoredPosition.y, -160);
    EXPECT_FLOAT_EQ(M().bottom->rect.anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(M().character->rect.anchoredPosition.y, 0);
}

TEST_F(MenuTest, PressDuringTheEntranceStartsNothing) {
    Open(4);
    // One second is still inside the entrance, which the next check makes sure of before the
    // press.
    Seconds(1.0);
    EXPECT_FALSE(M().IsEndEffect());
    M().GotoGame(model::Mode::Big);
    // An accepted press changes the scene after about 2.3 s, so four seconds would reveal a press
    // that was merely delayed.
    Seconds(4.0);
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    // The mode is not recorded either: a refused press leaves no trace for the next game.
    EXPECT_NE(app.idTypeGame, model::Mode::Big);
}

TEST_F(MenuTest, TwoPressesStartOneGameWithTheFirstMode) {
    Open(4);
    Seconds(1.8);
    ASSERT_TRUE(M().IsEndEffect());
    M().GotoGame(model::Mode::Bomb);
    Step(1);
    EXPECT_EQ(app.idTypeGame, model::Mode::Bomb);
    // The first press has already taken hold, so this one must change neither the mode nor the
    // board size.
    M().GotoGame(model::Mode::Timed);
    Step(1);
    EXPECT_EQ(app.layout.MATRIX_N, 8);
    // Curtain after 0.4 + 1.4 s, faded 0.5 s later, then the game scene.
    Seconds(2.2);
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_TRUE(M().blackIn->GetNode().activeSelf());
    Seconds(0.2);
    EXPECT_EQ(E().ActiveSceneName(), "GamePlay");
    EXPECT_EQ(app.idTypeGame, model::Mode::Bomb);
}

TEST_F(MenuTest, MusicFollowsTheSetting) {
    Open(4, 0);
    EXPECT_FALSE(app.music.get()->IsPlaying(app.music.get()->audioSourceBG));
}

TEST_F(MenuTest, BackKeyByDialog) {
    Open(4);
    Seconds(2);
    app.idPopup = static_cast<Popup>(6);  // a value no dialog sets
    // An unknown popup value must not fall through to the quit that an open menu gives.
    Back();
    EXPECT_FALSE(E().QuitRequested());

    M().SettingClick();
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(Find<Setting>()->IsShown());
    Back();
    // idPopup and the frame are read after the closing animation, which ends within this half
    // second.
    Seconds(0.5);
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(Find<Setting>()->frame->activeSelf());
    EXPECT_FALSE(E().QuitRequested());

    ASSERT_NE(Find<LeaderBoard>(), nullptr);
    Find<LeaderBoard>()->Show();
    EXPECT_EQ(app.idPopup, Popup::LeaderBoard);
    Back();
    Seconds(0.5);
    EXPECT_NE(app.idPopup, Popup::LeaderBoard);
    EXPECT_FALSE(E().QuitRequested());

    // Set by hand so that the quit below does not depend on what the leaderboard left behind.
    app.idPopup = Popup::None;
    Back();
    EXPECT_TRUE(E().QuitRequested());
}

TEST_F(MenuTest, SoundAndMusicSwitchesAreStoredAtOnce) {
    Open(4);
    Seconds(2);
    Setting& s = *Find<Setting>();
    MusicManager& music = *app.music.get();
    ASSERT_TRUE(music.IsPlaying(music.audioSourceBG));
    // Reads the file through a store of its own, so a value held just in memory does not pass. The
    // default of -1 differs from both 0 and 1 and marks a key that was not written.
    auto stored = [&](const char* key) {
        tess::PrefStore reread(TempDir() / "data" / "prefs.json");
        reread.Load();
        return reread.GetInt(key, -1);
    };

    s.SoundButton();
    EXPECT_EQ(app.isSound, 0);
    EXPECT_TRUE(s.sprSoundOff->enabled);
    EXPECT_EQ(stored(Data::KEY_SOUND), 0);
    s.SoundButton();
    EXPECT_EQ(app.isSound, 1);
    EXPECT_FALSE(s.sprSoundOff->enabled);
    EXPECT_EQ(stored(Data::KEY_SOUND), 1);

    // Changing isMusic alone does not stop a source that is playing, so the button has to stop the
    // music as well as store the setting, and start it again on the second press.
    s.MusicButton();
    EXPECT_EQ(app.isMusic, 0);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    EXPECT_TRUE(s.sprMusicOff->enabled);
    EXPECT_EQ(stored(Data::KEY_MUSIC), 0);
    s.MusicButton();
    EXPECT_EQ(app.isMusic, 1);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    EXPECT_FALSE(s.sprMusicOff->enabled);
    EXPECT_EQ(stored(Data::KEY_MUSIC), 1);
}

TEST_F(MenuTest, ABackFromTheControllerNeverQuitsTheGame) {
    Open(4);
    Seconds(2);
    // Press and release go into separate frames, so each call is a complete press and the next one
    // counts as new.
    auto pad = [this](const char* button) {
        E().input.Push({tess::InputEventType::PadDown, {}, button});
        Step(1);
        E().input.Push({tess::InputEventType::PadUp, {}, button});
        Step(1);
    };
    // No dialog is open here, the very state in which Escape quits at the end of the test.
    pad("b");
    EXPECT_FALSE(E().QuitRequested()) << "B once too often leaves the player in the menu";
    M().SettingClick();
    Seconds(0.5);
    ASSERT_EQ(app.idPopup, Popup::Setting);
    pad("b");
    EXPECT_EQ(app.idPopup, Popup::None) << "B still closes what is open";
    EXPECT_FALSE(E().QuitRequested());
    Seconds(0.5);
    // The same state as at the first controller press, with the dialog closed again; just the
    // source of the back differs.
    Back();
    EXPECT_TRUE(E().QuitRequested()) << "Escape quits, as the back key does";
}

TEST_F(MenuTest, ViewSwitchesAreStoredAtOnceAndShowTheirState) {
    Open(4);
    Seconds(2);
    Setting& s = *Find<Setting>();
    auto stored = [&](const char* key) {
        tess::PrefStore reread(TempDir() / "data" / "prefs.json");
        reread.Load();
        return reread.GetBool(key, false);
    };
    auto shows = [](const tess::Ref<tess::Image>& img) { return img->sprite.name; };
    // Kept as a reference for comparison, so the test holds no number for the ring's width.
    const float usualBand = E().renderer().focusRing().style().band;
    // The buttons toggle, so the expected values below hold only if all three switches start off.
    ASSERT_EQ(shows(s.switchContrast), "switch_off");
    ASSERT_EQ(shows(s.switchMotion), "switch_off");
    ASSERT_EQ(shows(s.switchFairDeal), "switch_off");

    s.ContrastButton();
    EXPECT_TRUE(stored(view::KEY_HIGH_CONTRAST));
    EXPECT_EQ(shows(s.switchContrast), "switch_on");
    EXPECT_GT(E().renderer().focusRing().style().band, usualBand) << "a stronger focus ring";
    s.MotionButton();
    EXPECT_TRUE(stored(view::KEY_REDUCED_MOTION));
    EXPECT_EQ(shows(s.switchMotion), "switch_on");
    s.FairDealButton();
    EXPECT_TRUE(stored(Data::KEY_FAIR_DEAL));
    EXPECT_EQ(shows(s.switchFairDeal), "switch_on");

    // The menu comes up again with both on.
    E().LoadScene("Menu");
    Step(2);
    EXPECT_EQ(shows(Find<Setting>()->switchContrast), "switch_on");
    EXPECT_EQ(shows(Find<Setting>()->switchMotion), "switch_on");
    EXPECT_EQ(shows(Find<Setting>()->switchFairDeal), "switch_on");
    // The ring belongs to the renderer and not to the scene, so its style is checked again after
    // the reload.
    EXPECT_GT(E().renderer().focusRing().style().band, usualBand);

    Find<Setting>()->ContrastButton();
    Find<Setting>()->MotionButton();
    Find<Setting>()->FairDealButton();
    EXPECT_FALSE(stored(view::KEY_HIGH_CONTRAST));
    EXPECT_FALSE(stored(view::KEY_REDUCED_MOTION));
    EXPECT_FALSE(stored(Data::KEY_FAIR_DEAL));
    EXPECT_EQ(shows(Find<Setting>()->switchContrast), "switch_off");
    EXPECT_EQ(shows(Find<Setting>()->switchFairDeal), "switch_off");
    // Switching contrast off must bring back the width from the start, not just a smaller one.
    EXPECT_FLOAT_EQ(E().renderer().focusRing().style().band, usualBand);
}

// Both panels at the narrowest screen the game lays out for (9:16): every control inside the screen,
// clear of the banner's strip at the top and of every other control.
TEST_F(MenuTest, TheSettingsPanelsFitTheScreenClearOfTheBanner) {
    // The pause panel and the menu panel share most controls but differ in two each, so both
    // layouts are measured.
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "pause panel" : "menu settings");
        // Registered again in each round, with that round's inGame captured by value.
        E().RegisterScene("Panel", [this, inGame](tess::Scene& scene) {
            tess::Node& canvas = scene.CreateNode("Canvas");
            canvas.AddComponent<tess::Canvas>();
            BuildSettingPanel(canvas, app, inGame ? SettingPlace::Game : SettingPlace::Menu);
        });
        E().LoadScene("Panel");
        Step(2);
        Find<Setting>()->SetActive(true);
        // Measured after the opening animation, when the controls have their final size and place.
        Seconds(0.5);
        const float height = static_cast<float>(screen->ScreenHeight());
        // kBannerRoom is given for a layout 1280 high and is scaled to the real screen: at 1280
        // pixels it is used as it is, at 1920 it grows by half.
        const float bannerBottom = height * screens::kBannerRoom / 1280.0f;
        std::vector<std::string> names = {"SettingClose",    "SettingSound",  "SettingMusic",    "SettingRank",
                                          "SettingRate",     "SettingPolicy", "SettingContrast", "SettingMotion",
                                          "SettingFairDeal", "SettingHints",  "SettingResume"};
        // Both branches give a vector of the same type, whose lifetime the range-for extends for
        // the whole loop.
        for (const char* more : inGame ? std::vector<const char*>{"SettingRestart", "SettingHome"}
                                       : std::vector<const char*>{"SettingStats", "SettingExit"})
            names.emplace_back(more);
        std::vector<tess::Rect> boxes;
        for (const std::string& name : names) {
            const tess::Node* n = World().Find(name);
            ASSERT_NE(n, nullptr) << name;
            const tess::Rect r = tess::ScreenRectOf(*n);
            // Screen y grows downwards, so being clear of the strip means starting at or below its
            // lower edge.
            EXPECT_GE(r.y, bannerBottom) << name << " reaches under the banner";
            EXPECT_GE(r.x, 0) << name;
            EXPECT_LE(r.x + r.width, static_cast<float>(screen->ScreenWidth())) << name;
            EXPECT_LE(r.y + r.height, height) << name;
            // Each control is compared with those before it, so a pair is tested once: 13 controls
            // make 78 pairs. Every name adds one box, so boxes[k] and names[k] belong together.
            for (size_t k = 0; k < boxes.size(); ++k) {
                const tess::Rect& o = boxes[k];
                // The comparisons are strict, so controls that merely touch do not overlap: one
                // from 0 to 100 and one from 100 to 200 pass.
                const bool overlap =
                    r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height;
                EXPECT_FALSE(overlap) << name << " overlaps " << names[k];
            }
            boxes.push_back(r);
        }
    }
}

TEST_F(MenuTest, PolicyOpensTheSamePageAsRate) {
    Open(4);
    Seconds(2);
    Find<Setting>()->RateButton();
    Find<Setting>()->Policy();
    Step(2);
    // Either both calls open a page or neither does. A single opened page lands in the other
    // branch and fails there.
    if (platform->opened.size() == 2) {
        EXPECT_EQ(platform->opened[0], platform->opened[1]);
    } else {
        // Without the sharing object neither opens anything.
        EXPECT_TRUE(platform->opened.empty());
    }
}

}  // namespace
