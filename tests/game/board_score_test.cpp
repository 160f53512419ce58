/*
 * Checks the score display: the animated counter, the stored best score, the settings button, and
 * the points label with its banner. The fixture adds a GamePlayUI with two text nodes to the ready
 * board and hands the parts out again. Tests then call the UI or ScoreAndEffect directly, without
 * placing pieces, and step the clock to see intermediate values.
 */
#include "board_fixture.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Text.h"

namespace {

class ScoreTest : public BoardFixture {
protected:
    void SetUp() override {
        SetUpBoard(8);
        tess::Node& n = engine.World().CreateNode("GamePlayUI");
        ui = &n.AddComponent<GamePlayUI>(app);
        ui->txtScore = &n.CreateChild("Score").AddComponent<tess::Text>();
        ui->txtBest = &n.CreateChild("Best").AddComponent<tess::Text>();
        fx = Find<ScoreAndEffect>();
        parts.ui = ui;
        // SetUpBoard has already handed the parts out, but before the UI existed. Without this
        // second call the other parts would not receive it.
        parts.HandOut();
    }
    GamePlayUI* ui = nullptr;
    ScoreAndEffect* fx = nullptr;
};

TEST_F(ScoreTest, CountAnimationRunsTwoSecondsInWholeNumbers) {
    ui->SetScore(120);
    Run(1.0);
    EXPECT_GT(ui->Score(), 0);
    EXPECT_LT(ui->Score(), 120);
    EXPECT_EQ(ui->txtScore->text, std::to_string(ui->Score()));
    Run(1.02);
    EXPECT_EQ(ui->Score(), 120);
    EXPECT_EQ(ui->txtScore->text, "120");
}

TEST_F(ScoreTest, SecondCountStartsFromTheValueShown) {
    ui->SetScore(1000);
    Run(1.0);
    const int shown = ui->Score();
    ui->SetScore(10);
    Step();
    EXPECT_LE(ui->Score(), shown);
    Run(0.5);
    // From a value below 1000, the new count needs its own 2 s to reach 10, so at about 0.5 s it
    // must still be above the target.
    EXPECT_GT(ui->Score(), 10) << "counts down from the shown value, not from 1000 or 0";
    Run(1.6);
    EXPECT_EQ(ui->Score(), 10);
}

TEST_F(ScoreTest, ResetScoreCountsDownAndShowsTheStoredBestAtOnce) {
    // The best score is written to the preferences first, because ResetScore is expected to show
    // the stored value and not one kept by the UI.
    engine->prefs().SetInt(app.KEY_BEST_SCORE, 4321);
    ui->SetScoreValue(500);
    ui->ResetScore();
    Step();
    EXPECT_EQ(ui->txtBest->text, "4321");
    Run(2.1);
    EXPECT_EQ(ui->txtScore->text, "0");
}

TEST_F(ScoreTest, SettingClickIgnoredWhilePausedOrAnimating) {
    app.session.isPlayEffect = true;
    ui->SettingClick();
    EXPECT_EQ(app.idPopup, Popup::None);
    app.session.isPlayEffect = false;
    app.session.isPauseGame = true;
    ui->SettingClick();
    EXPECT_EQ(app.idPopup, Popup::None);
    app.session.isPauseGame = false;
    ui->SettingClick();
    EXPECT_EQ(app.idPopup, Popup::Setting);
    // Opening the popup raises both flags, and either one alone blocks a click, so a second click
    // has no effect while it is open.
    EXPECT_TRUE(app.session.isPauseGame && app.session.isPlayEffect);
}

struct LimitCase {
    int row;
    float x, expected;
};

class LabelLimit : public ScoreTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LabelLimit, LabelAndBannerStayOnScreen) {
    const LimitCase& c = GetParam();
    fx->SetActive(c.row, 2, {c.x, 1, -3}, 216);
    tess::Node& label = *fx->scores[2];
    EXPECT_FLOAT_EQ(label.localPosition.x, c.expected);
    EXPECT_EQ(fx->txtScores[2]->text, "216");
    // The banner appears from two lines up. A single line shows just its label, 0.1 above the
    // given y.
    if (c.row >= 2) {
        EXPECT_FLOAT_EQ(fx->effect->localPosition.x, c.expected);
        EXPECT_TRUE(fx->effect->activeSelf());
        // The banner's ribbon (the art's band from 22 % to 92 % of its height, top down) ends above
        // the top of the label's line: neither covers the other.
        const float h = ScoreAndEffect::BANNER_HEIGHT;
        // From the banner's centre, half the height leads to its top edge and 92 % of the height
        // down again to the ribbon's end, which is 0.42 of the height below the centre.
        const float ribbonBottom = fx->effect->localPosition.y + h / 2 - 0.92f * h;
        const float labelTop = label.localPosition.y + fx->txtScores[2]->LineHeight() / 2;
        EXPECT_GT(ribbonBottom, labelTop);
    } else {
        EXPECT_FLOAT_EQ(label.localPosition.y, 1.1f);
        EXPECT_FALSE(fx->effect->activeSelf());
    }
}

// The limit tightens as the count grows: x = 3 stays 3 for one line, but becomes 2.52 for two and
// 2.4 for three. Four lines turn -3 into -1.9, which covers the left side, and 1 at six lines is
// within the limit and stays.
INSTANTIATE_TEST_SUITE_P(Board, LabelLimit,
                         ::testing::Values(LimitCase{1, 3.0f, 3.0f}, LimitCase{2, 3.0f, 2.52f},
                                           LimitCase{3, 3.0f, 2.4f}, LimitCase{4, -3.0f, -1.9f},
                                           LimitCase{6, 1.0f, 1.0f}));

TEST_F(ScoreTest, MultiLineLabelGrowsAfterTheBannerAndHidesLater) {
    ui->SetScoreValue(100);
    // The target is 100 + 432. The count is requested before the label is shown, so SetActive must
    // be able to hold back a count already under way.
    ui->SetScore(532);  // as the placement does, in the same frame
    fx->SetActive(3, 0, {0, 0, -3}, 432);
    tess::Node& label = *fx->scores[0];
    Run(0.35);
    EXPECT_EQ(label.localScale.x, 0.0f) << "waits 0.4 s";
    EXPECT_EQ(ui->Score(), 100) << "the counter waits for the points to show";
    Run(0.1);
    EXPECT_GT(label.localScale.x, 0.0f);
    EXPECT_GT(ui->Score(), 100) << "and moves with them";
    EXPECT_GT(fx->effect->localScale.x, 0.0f);
    Run(0.9);
    EXPECT_FALSE(fx->effect->activeSelf()) << "banner hides at 1.2 s";
    EXPECT_TRUE(label.activeSelf());
    // The clock is now at about 1.75 s, by which time the label must be hidden and its scale back
    // at 0.
    Run(0.4);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_EQ(label.localScale.x, 0.0f);
}

}  // namespace
