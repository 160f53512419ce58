// The end dialogs: count-ups and their ticks on the manual clock, the new-best hand-over, the
// continuation offer and the mode tips.
#include <string>

#include <gmock/gmock.h>

#include "Scripts/flow/GameParts.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/sound/MusicManager.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "screens_fixture.h"

namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// Builds the game-over, new-best and continuation dialogs on one canvas, hands them out through
// GameParts, and drives them by direct calls on a manual clock. Each test sets a state, lets
// frames pass, then reads the dialog's fields, the app's idPopup and flags, and the record of
// played sounds. Reading that record empties it, so a count covers just the sounds since the
// previous read. Tips have a fixture of their own, since they need none of these dialogs.
class DialogsTest : public ScreensFixture {
protected:
    DialogsTest() {
        GameParts parts;
        parts.gameOver = BuildGameOverPanel(*canvas, app).GetComponent<GameOver>();
        parts.highScore = BuildHighScorePanel(*canvas, app).GetComponent<HighScore>();
        parts.saveMe = BuildSaveMePanel(*canvas, app).GetComponent<SaveMe>();
        parts.HandOut();
        // One frame runs and its sounds are thrown away, so exact counts such as the seven ticks
        // start from an empty record.
        Step(1);
        E().audio().TakePlayed();
    }
    GameOver& Over() { return *Find<GameOver>(); }
    HighScore& High() { return *Find<HighScore>(); }
};

// One frame at 60 a second, plus a hair for rounding. A tick due at 0.287 s falls between frames
// 17 and 18 and sounds at 0.300 s, 0.013 s late.
constexpr double kTol = 1.0 / 60 + 1e-6;

TEST_F(DialogsTest, ScoreCountUpTicksSevenTimesInTwoSeconds) {
    const double start = Now();
    Over().SetScore(1234);
    // Ticks played inside SetScore itself, before any frame, are collected here; SoundTimes then
    // adds just the later ones because this read emptied the record.
    std::vector<double> ticks;
    for (const auto& r : E().audio().TakePlayed())
        if (r.name == "score") ticks.push_back(r.t - start);
    // Three seconds outlast the two-second count, so a tick after its end would show up as an
    // eighth.
    const auto later = SoundTimes("score", 3.0, start);
    ticks.insert(ticks.end(), later.begin(), later.end());
    ASSERT_EQ(ticks.size(), 7u);
    // Ticks fall at 0, 0.287, 0.574 and so on up to 6 * 0.287 = 1.722 s; the next would be at
    // 2.009 s, past the end of the count.
    for (size_t k = 0; k < ticks.size(); ++k) EXPECT_THAT(ticks[k], DoubleNear(0.287 * k, kTol)) << "tick " << k;
    EXPECT_EQ(Over().Score(), 1234);
    EXPECT_EQ(Over().txtScore->text, "1234");
}

TEST_F(DialogsTest, CountsStartFromTheShownValueAndResetGoesBackToZero) {
    Over().SetBest(500);
    Seconds(1.0);
    const int halfway = Over().Best();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 500);
    // 2.1 s in total, just past the two seconds a count takes.
    Seconds(1.1);
    EXPECT_EQ(Over().txtHighScore->text, "500");
    // The best counts without a sound.
    EXPECT_EQ(CountSound("score"), 0);
    Over().SetScore(80);
    Seconds(2.1);
    // Reset is itself a count down to zero, hence the second wait. The best of 500 is not touched
    // in between, so reading 0 below shows that one call resets both numbers.
    Over().ResetScore();
    Seconds(2.1);
    EXPECT_EQ(Over().Score(), 0);
    EXPECT_EQ(Over().Best(), 0);
    EXPECT_EQ(Over().txtScore->text, "0");
}

TEST_F(DialogsTest, NewBestFollowsAfterTwoAndAHalfSecondsAndShowsTheCountedBestOnce) {
    // Starts true because opening without a new best sets it to true as well; here the point is
    // that the call does not clear it.
    app.isShowInterstitial = true;
    Over().SetActive(true, true);
    Over().SetBest(900);
    // No interstitial is asked for when the new best follows: the flag stays as it was.
    EXPECT_TRUE(app.isShowInterstitial);
    EXPECT_TRUE(Over().IsShown());
    // 2.45 s and then 2.55 s bracket the 2.5 s delay from both sides.
    Seconds(2.45);
    EXPECT_FALSE(High().IsShown());
    Seconds(0.1);
    ASSERT_TRUE(High().IsShown());
    EXPECT_EQ(app.idPopup, Popup::HighScore);
    EXPECT_GE(CountSound("newbest"), 1);
    // The game-over dialog has counted the best up already: the panel shows it from the start, with
    // no second count and no ticks of its own; the share button grows after 2 s of growth and 1 s.
    EXPECT_EQ(High().Best(), 900);
    EXPECT_EQ(High().txtScore->text, "900");
    const double shown = Now();
    // SoundTimes also does the waiting: 2.9 s pass here, just short of the 3 s at which the share
    // button starts to grow. The 1.15 s below bring it to 4.05 s, when the button has its full
    // size.
    EXPECT_TRUE(SoundTimes("score", 2.9, shown).empty());
    EXPECT_FLOAT_EQ(High().buttonShare->localScale.x, 0.0f);
    Seconds(1.15);
    EXPECT_FLOAT_EQ(High().buttonShare->localScale.x, 1.0f);
    EXPECT_EQ(High().Best(), 900);
}

TEST_F(DialogsTest, ClosingTheNewBestReturnsTheBackKeyToTheGameOverDialog) {
    Over().SetActive(true, true);
    Over().SetBest(300);
    // Long enough for the 2.5 s delay and the whole growth of the panel, so the close below meets
    // a finished dialog.
    Seconds(6.0);
    app.isShowInterstitial = false;  // the refused video skipped one interstitial
    High().CloseButton();
    Seconds(0.5);
    EXPECT_FALSE(High().IsShown());
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    EXPECT_TRUE(app.isShowInterstitial);
    // Closing also puts the number and the share button back to zero, so the next showing starts
    // from a clean state.
    EXPECT_EQ(High().Best(), 0);
    EXPECT_FLOAT_EQ(High().buttonShare->localScale.x, 0.0f);
    EXPECT_TRUE(Over().IsShown());
}

TEST_F(DialogsTest, ClosingTheNewBestEarlyStopsItsGrowthAndCount) {
    Over().SetActive(true, true);
    Over().SetBest(300);
    // The panel came up at 2.5 s, so about half a second of its growth has run.
    Seconds(3.0);  // new best up, still growing
    High().CloseButton();
    // Longer than the rest of the growth: a routine that outlived the close would have scaled the
    // button up by now.
    Seconds(4.0);
    EXPECT_FALSE(High().IsShown());
    EXPECT_FLOAT_EQ(High().buttonClose->localScale.x, 0.0f);
    EXPECT_EQ(High().Best(), 0);
    EXPECT_EQ(CountSound("score"), 0);
}

TEST_F(DialogsTest, GameOverPicksTheTitleOfTheMode) {
    struct Case {
        // Empty when no mode has been chosen; the dialog then falls back to the title of the
        // classic mode.
        std::optional<model::Mode> mode;
        const char* sprite;
        const char* daily = "";  // the daily challenge's day when it is the one set up
    };
    // The last case keeps Classic as its mode but has a day set, which shows that the daily title
    // wins over the mode's own.
    for (Case c : {Case{model::Mode::Classic, "mode_title_8"}, Case{model::Mode::Timed, "mode_title_time"},
                   Case{model::Mode::Big, "mode_title_10"}, Case{model::Mode::Bomb, "mode_title_bomb"},
                   Case{std::nullopt, "mode_title_8"}, Case{model::Mode::Classic, "mode_title_daily", "2024-05-01"}}) {
        app.dailyDate = c.daily;
        app.idTypeGame = c.mode;
        Over().SetActive(true, false);
        EXPECT_EQ(Over().title->sprite.name, E().sprites().Get(c.sprite).name) << c.sprite;
        // Two failed lookups would both give an empty name and compare equal, so the name is
        // checked on its own.
        EXPECT_FALSE(Over().title->sprite.name.empty());
        EXPECT_GT(Over().title->GetNode().rect.sizeDelta.x, 0) << c.sprite;
    }
}

TEST_F(DialogsTest, SkippedInterstitialIsOnlyOneRequest) {
    // Opened with no new best to follow, the dialog turns the flag back on, so a skip holds for
    // one game over.
    app.isShowInterstitial = false;
    Over().SetActive(true, false);
    EXPECT_TRUE(app.isShowInterstitial);
}

TEST_F(DialogsTest, ContinuationOfferSwitchesTheMusicAndRefusingTwiceEndsOnce) {
    MusicManager& music = *app.music.get();
    // Play does nothing while isMusic is off, so the switch comes before the first Play.
    app.isMusic = 1;
    music.Play(music.audioSourceBG, 1);
    SaveMe& offer = *Find<SaveMe>();
    offer.Show();
    EXPECT_EQ(app.idPopup, Popup::SaveMe);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    EXPECT_TRUE(music.IsPlaying(music.audioSourceSave));
    offer.ButtonNoThanks();
    EXPECT_EQ(app.idPopup, Popup::None);
    EXPECT_FALSE(offer.IsShown());
    // A second press during the closing pulse does nothing more.
    app.idPopup = Popup::GameOver;
    offer.ButtonNoThanks();
    offer.ButtonOK();
    EXPECT_EQ(app.idPopup, Popup::GameOver);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    EXPECT_FALSE(music.IsPlaying(music.audioSourceSave));
    // The offer counts as closed at once, while its frame and shadow go away when the pulse has
    // ended.
    Seconds(0.5);
    EXPECT_FALSE(offer.Frame->activeSelf());
    EXPECT_FALSE(offer.imageShadow->enabled);
}

class TipTest : public ScreensFixture {};

TEST_F(TipTest, EachSpecialModeShowsItsTipOncePerInstallation) {
    struct Case {
        int mode;
        bool due;
        // Read just for modes whose tip is due, so the others can leave it null.
        const char* key;
    };
    for (const Case& c : {Case{8, false, nullptr}, Case{10, false, nullptr}, Case{9, true, Data::KEY_TIP_TIME},
                          Case{11, true, Data::KEY_TIP_BOMB}}) {
        // Set before the panel is built, because both the icon and the answer of TipDue depend on
        // the mode.
        app.idTypeGame = model::ModeFromId(c.mode);
        tess::Node& root = BuildTipPanel(*canvas, app);
        Step(1);
        TipController& tip = *root.GetComponent<TipController>();
        EXPECT_EQ(tip.TipDue(), c.due) << "mode " << c.mode;
        if (!c.due) {
            World().Destroy(&root);
            Step(1);
            continue;
        }
        EXPECT_EQ(tip.icon->sprite.name, c.mode == 9 ? "time_bonus" : "bomb");
        tip.SetActive(true);
        EXPECT_EQ(app.idPopup, Popup::Tip);
        // Showing the tip is what uses it up, not closing it.
        EXPECT_FALSE(tip.TipDue());
        // Stored at once, as a reopened app reads it.
        tess::PrefStore reread(TempDir() / "data" / "prefs.json");
        reread.Load();
        // The default is false, so a key that was not written fails here.
        EXPECT_TRUE(reread.GetBool(c.key, false)) << c.key;
        tip.SetActive(false);
        Seconds(0.5);
        EXPECT_EQ(app.idPopup, Popup::None);
        EXPECT_FALSE(tip.frame->activeSelf());
        World().Destroy(&root);
        Step(1);
    }
    // A new process reads both flags back.
    app.InitStatic(E());
    EXPECT_TRUE(app.isTipTime);
    EXPECT_TRUE(app.isTipBomb);
}

}  // namespace
