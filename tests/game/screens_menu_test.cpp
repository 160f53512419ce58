// The menu scene: the entrance that gates a game start, the mode buttons by tutorial step, the exit
// into the game, the back key, and the settings panel's switches.
#include <gmock/gmock.h>

#include "Scenes/MenuScene.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/Menu.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/sound/MusicManager.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/ui/Image.h"
#include "screens_fixture.h"

namespace {

class MenuTest : public GameTestFixture {
protected:
    void Open(int countHelp, int music = 1) {
        E().prefs().SetInt(Data::KEY_HELP, countHelp);
        E().prefs().SetInt(Data::KEY_MUSIC, music);
        E().prefs().Flush();
        // No ad is ever ready, so a mode press is answered at once.
        E().settings().Set("adNetwork", "none");
        E().RegisterScene("Menu", [this](tess::Scene& s) { BuildMenuScene(s, app); });
        E().RegisterScene("GamePlay", [](tess::Scene&) {});
        E().LoadScene("Menu");
        Step(2);
        ASSERT_NE(Find<Menu>(), nullptr);
    }
    Menu& M() { return *Find<Menu>(); }
    void Back() {
        E().input.Push(tess::InputEvent{tess::InputEventType::Key, {0, 0}, "escape"});
        Step(1);
    }
};

TEST_F(MenuTest, FirstGameShowsTheEightByEightButtonAlone) {
    Open(0);
    EXPECT_FALSE(M().buttonBomb->activeSelf());
    EXPECT_FALSE(M().buttonRotate->activeSelf());
    EXPECT_FALSE(M().button1010->activeSelf());
    EXPECT_EQ(M().button88->rect.anchoredPosition, (tess::Vec2{0, 290}));
    Seconds(2);
    EXPECT_FLOAT_EQ(M().button88->localScale.x, 1.0f);
    EXPECT_TRUE(M().IsEndEffect());
}

TEST_F(MenuTest, ModeButtonsSpreadAfterTheTutorial) {
    Open(4);
    Seconds(2);
    EXPECT_TRUE(M().buttonBomb->activeSelf());
    EXPECT_FLOAT_EQ(M().buttonBomb->rect.anchoredPosition.x, -155);
    EXPECT_FLOAT_EQ(M().buttonRotate->rect.anchoredPosition.x, 155);
    EXPECT_FLOAT_EQ(M().top->rect.anchoredPosition.y, -160);
    EXPECT_FLOAT_EQ(M().bottom->rect.anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(M().character->rect.anchoredPosition.y, 0);
}

TEST_F(MenuTest, PressDuringTheEntranceStartsNothing) {
    Open(4);
    Seconds(1.0);
    EXPECT_FALSE(M().IsEndEffect());
    M().GotoGame(model::Mode::Big);
    Seconds(4.0);
    EXPECT_EQ(E().ActiveSceneName(), "Menu");
    EXPECT_NE(app.idTypeGame, model::Mode::Big);
}

TEST_F(MenuTest, TwoPressesStartOneGameWithTheFirstMode) {
    Open(4);
    Seconds(1.8);
    ASSERT_TRUE(M().IsEndEffect());
    M().GotoGame(model::Mode::Bomb);
    Step(1);
    EXPECT_EQ(app.idTypeGame, model::Mode::Bomb);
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
    Back();
    EXPECT_FALSE(E().QuitRequested());

    M().SettingClick();
    EXPECT_EQ(app.idPopup, Popup::Setting);
    EXPECT_TRUE(Find<Setting>()->IsShown());
    Back();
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

TEST_F(MenuTest, PolicyOpensTheSamePageAsRate) {
    Open(4);
    Seconds(2);
    Find<Setting>()->RateButton();
    Find<Setting>()->Policy();
    Step(2);
    if (platform->opened.size() == 2) {
        EXPECT_EQ(platform->opened[0], platform->opened[1]);
    } else {
        // Without the sharing object neither opens anything.
        EXPECT_TRUE(platform->opened.empty());
    }
}

}  // namespace
