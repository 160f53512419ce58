// The board's numbers and the end caption as a player sees them, in a real window at the smallest
// portrait size and a tall one: each is found by drawing the frame with and without it, then its ink
// is measured against what lies behind it.
#include <gtest/gtest.h>

#include <cstdio>

#include "Scripts/flow/Manager.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardData.h"
#include "engine/io/Settings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"
#include "game_window.h"

namespace {

class Readability : public GameWindow {
protected:
    // Digits must stand this tall on screen: 14 pixels at 540 wide, more on a larger window.
    float MinDigitHeight() const { return 14.0f * w_ / 540.0f; }
    Ink TextInk(tess::TextMesh& t) {
        return InkOf([&t](bool on) { t.color.a = on ? 1.0f : 0.0f; });
    }
    void Report(const char* what, const Ink& ink) {
        if (std::getenv("TESS_SCREENS_DIR"))
            std::printf("%s %s: %dx%d at %d,%d contrast %.2f\n", GetParam().name, what, ink.Width(), ink.Height(),
                        ink.x0, ink.y0, ink.InkContrast());
    }
};

TEST_P(Readability, BombCountersAreLargeDarkDigitsAndALowOnePulsesRed) {
    OpenGame(11, Board({{0, 0, 1, 3, 9, 0}, {2, 3, 4, 3, 2, 0}}, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}}));
    Frame();
    Keep("bombs");
    for (Bomb* b : Find<PoolsBomb>()->Live()) {
        SCOPED_TRACE("bomb showing " + b->txtCount->text);
        const Ink ink = TextInk(*b->txtCount);
        Report(("bomb " + b->txtCount->text).c_str(), ink);
        ASSERT_TRUE(ink.Shown());
        EXPECT_GE(ink.Height(), MinDigitHeight()) << "too small to read";
        // On the bomb's face at its brightest and, for the low count, at the red pulse's peak.
        EXPECT_GE(ink.InkContrast(), b->Count <= Bomb::ALARM_AT ? 3.0 : 4.5);
        EXPECT_EQ(b->IsAlarmOn(), b->Count <= Bomb::ALARM_AT);
    }
}

TEST_P(Readability, TimeBonusesAndTheTimerReadAndTheTimerIsCentredAndWarns) {
    OpenGame(9, Board({{0, 0, 1, 5, 0, 10}, {3, 5, 2, 5, 0, 7}}, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}}, 60));
    Frame();
    Keep("clocks");
    for (TimeAdd* m : Find<PoolAddTime>()->Live()) {
        SCOPED_TRACE("clock showing " + m->txtCount->text);
        const Ink ink = TextInk(*m->txtCount);
        Report(("clock " + m->txtCount->text).c_str(), ink);
        ASSERT_TRUE(ink.Shown());
        EXPECT_GE(ink.Height(), MinDigitHeight());
        EXPECT_GE(ink.InkContrast(), 4.5);
    }
    TimeCount& timer = *Find<TimeCount>();
    const Ink digits = TextInk(*timer.txtTime);
    Report("timer digits", digits);
    ASSERT_TRUE(digits.Shown());
    EXPECT_GE(digits.Height(), MinDigitHeight());
    EXPECT_GE(digits.InkContrast(), 4.5);

    // The display (pill, clock, bar and digits) is centred on the window.
    tess::Node* frame = timer.frame.get();
    const Ink display = InkOf([frame](bool on) { frame->SetActive(on); });
    ASSERT_TRUE(display.Shown());
    EXPECT_NEAR((display.x0 + display.x1) / 2.0f, w_ / 2.0f, 4.0f) << "off-centre";

    // Amber with the first warning, red with the second: the bar's middle shows it.
    struct Warning {
        float left;
        bool redOverGreen, greenOverBlue;
    };
    for (const Warning wn : {Warning{10, true, true}, Warning{6, true, false}}) {
        timer.SetActive(true, wn.left);
        Frame();
        tess::SpriteRenderer* bar = timer.sprRender;
        const std::array<int, 3> c = Pixel(ScreenOf(bar->GetNode().Position()));
        SCOPED_TRACE(std::to_string(wn.left) + " s left: " + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," +
                     std::to_string(c[2]));
        EXPECT_GT(c[0], 200);
        EXPECT_GT(c[0], c[1] + 40);
        if (wn.greenOverBlue) {
            EXPECT_GT(c[1], c[2] + 60) << "amber";
        } else {
            EXPECT_LT(c[1], 120) << "red";
        }
        Keep("timer_" + std::to_string(static_cast<int>(wn.left)));
    }
}

TEST_P(Readability, TheEndCaptionStaysInsideTheBoardThroughItsPulseAndReads) {
    // Only single holes: none of the tray fits, and without an ad network the game ends at once.
    std::vector<GameData::CellData> cells;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if ((i + j) % 2 == 0) cells.emplace_back(i, j, (i + j) % 6, 1, 0, 0);
    app.InitStatic(*engine_);
    app.Init(model::Mode::Classic);
    engine_->prefs().SetString(app.KEY_GAME_DATA, Board(cells, {{1, 0, 1}, {6, 1, 2}, {13, 2, 3}}).ToJson());
    engine_->LoadScene("GamePlay");
    tess::Node* caption = nullptr;
    for (int f = 0; f < 600 && !caption; ++f) {
        win_.RunUndrawn(1.0 / 60);
        if (Find<Manager>() && Find<Manager>()->spriteEnd && Find<Manager>()->spriteEnd->activeSelf())
            caption = Find<Manager>()->spriteEnd.get();
    }
    ASSERT_NE(caption, nullptr) << "no end caption";
    auto* sprite = caption->GetComponent<tess::SpriteRenderer>();
    Frame();
    tess::Node* boardFrame = engine_->World().Find("BoardFrame");
    ASSERT_NE(boardFrame, nullptr);
    const tess::Vec3 c = boardFrame->Position();
    const float half = boardFrame->GetComponent<tess::SpriteRenderer>()->size.x / 2;
    const tess::Vec2 lo = ScreenOf({c.x - half, c.y + half, 0}), hi = ScreenOf({c.x + half, c.y - half, 0});
    float widest = 0;
    // Shown, waiting 0.5 s, then two 0.2 s pulses to twice its size: a second covers it all.
    for (int f = 0; f < 60; f += 2) {
        const Ink ink = InkOf([sprite](bool on) { sprite->enabled = on; });
        ASSERT_TRUE(ink.Shown()) << "frame " << f;
        widest = std::max(widest, static_cast<float>(ink.Width()));
        EXPECT_GE(ink.x0, lo.x) << "frame " << f << " reaches past the board's left edge";
        EXPECT_LE(ink.x1, hi.x) << "frame " << f << " reaches past the board's right edge";
        EXPECT_GE(ink.y0, lo.y) << "frame " << f;
        EXPECT_LE(ink.y1, hi.y) << "frame " << f;
        if (f == 0) {
            Keep("caption");
            // Its letters against its own plate: the brightest against the darkest of its pixels.
            std::vector<double> lum;
            for (const auto& p : ink.fg) lum.push_back(Luminance(p));
            std::sort(lum.begin(), lum.end());
            const double bright = lum[lum.size() * 97 / 100], dark = lum[lum.size() * 10 / 100];
            EXPECT_GE((bright + 0.05) / (dark + 0.05), 7.0) << "the caption's letters do not stand out";
        }
        win_.RunUndrawn(2.0 / 60);
    }
    EXPECT_GT(widest, (hi.x - lo.x) * 0.8f) << "the pulse was not seen";
}

TEST_P(Readability, TheRenameFieldShowsDarkTextAndABlinkingCaret) {
    engine_->LoadScene("Menu");
    win_.RunUndrawn(1.0);
    LeaderBoard& board = *app.leaderBoard;
    board.Show();
    board.SetData({LeaderBoardData::Player("Someone", 1200, 0, 1, 1)}, 100, 7, 0);
    win_.RunUndrawn(1.0);
    board.SetActiveRename(true);
    board.inputField->SetText("Tester");
    tess::Text& typed = *board.inputField->textComponent;
    // Within the caret's first half-blink, then within its second.
    win_.RunUndrawn(0.1);
    Frame();
    Keep("rename");
    const Ink on = InkOf([&typed](bool show) { typed.color.a = show ? 1.0f : 0.0f; });
    win_.RunUndrawn(0.6);
    const Ink off = InkOf([&typed](bool show) { typed.color.a = show ? 1.0f : 0.0f; });
    Report("rename text", on);
    ASSERT_TRUE(on.Shown() && off.Shown());
    EXPECT_GE(on.InkContrast(), 4.5) << "the name does not stand out from its box";
    EXPECT_GE(off.InkContrast(), 4.5);
    EXPECT_GE(on.Height(), 14.0f * w_ / 540.0f * 0.9f);
    EXPECT_GT(on.x1, off.x1 + 2) << "no caret after the name";
}

TEST_P(Readability, TheMenuPromotionsReadAndTheNativeAdIsMarked) {
    engine_->settings().Set("adNetwork", "scripted");
    engine_->settings().Set("scriptedAds", nlohmann::json{{"appOpenReady", false}});
    engine_->LoadScene("Loading");
    for (int k = 0; k < 40 && !engine_->World().Find("NativeAdHeadline"); ++k) win_.RunUndrawn(0.5);
    win_.RunUndrawn(2.0);  // the menu's entrance
    Frame();
    Keep("promotions");
    struct Line {
        const char* node;
        double contrast;
    };
    for (const Line l : {Line{"NativeAdHeadline", 4.5}, Line{"NativeAdBadge", 4.5}, Line{"CrossName", 4.5}}) {
        tess::Node* n = engine_->World().Find(l.node);
        ASSERT_NE(n, nullptr) << l.node;
        tess::Text* t = n->GetComponent<tess::Text>();
        if (!t) t = n->Find("Label")->GetComponent<tess::Text>();
        ASSERT_NE(t, nullptr) << l.node;
        const Ink ink = InkOf([t](bool on) { t->color.a = on ? 1.0f : 0.0f; });
        Report(l.node, ink);
        ASSERT_TRUE(ink.Shown()) << l.node;
        EXPECT_GE(ink.InkContrast(), l.contrast) << l.node;
        // Small letters of a 12-pixel font stand about 9 pixels at 540 wide.
        EXPECT_GE(ink.Height(), 9.0f * w_ / 540.0f) << l.node << " is too small";
    }
    EXPECT_EQ(engine_->World().Find("NativeAdBadge")->Find("Label")->GetComponent<tess::Text>()->text, "Ad");
}

INSTANTIATE_TEST_SUITE_P(Windows, Readability,
                         ::testing::Values(WindowShape{"540x960", 540, 960}, WindowShape{"600x1300", 600, 1300},
                                           WindowShape{"1080x1920", 1080, 1920}),
                         [](const auto& info) { return WindowShapeName(info.param); });

}  // namespace
