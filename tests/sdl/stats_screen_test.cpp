// The statistics screen and the menu's daily entry in a real window: the charts' bars and line stand
// apart from the well they are drawn on, the panel stays inside the window and below the banner, and
// the daily card reads. Set TESS_SCREENS_DIR to keep the captures as PNG files.
#include <gtest/gtest.h>

#include "Scripts/progress/Stats.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/PolyLine.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"
#include "game_window.h"

namespace {

using progress::PlayKind;

class StatsWindow : public GameWindow {
protected:
    // A player with a history: classic scores rising and falling, a few big games, no timed game.
    void StoreRecord() {
        progress::StatsRecord record;
        int64_t id = 1;
        auto play = [&record, &id](PlayKind kind, int64_t score) {
            progress::FinishedGame g;
            g.id = {7, id++};
            g.kind = kind;
            g.score = score;
            g.lines = score / 40;
            g.longestRun = 3;
            g.timeMs = 180000;
            progress::ApplyGame(record, g);
        };
        for (int k = 0; k < 60; ++k) play(PlayKind::Classic, 600 + (k * 937) % 5200);
        for (const int64_t s : {1200, 3400, 800, 15500}) play(PlayKind::Big, s);
        engine_->prefs().SetString(progress::kStatsKey, progress::StatsToText(record));
    }
    StatsScreen& OpenStats() {
        StoreRecord();
        engine_->LoadScene("Menu");
        win_.RunUndrawn(2.5);
        StatsScreen* s = StatsScreen::In(engine_->World());
        EXPECT_NE(s, nullptr);
        s->Show();
        win_.RunUndrawn(1.0);
        return *s;
    }
    tess::Rect Box(const tess::Node& n) { return tess::ScreenRectOf(n); }
};

TEST_P(StatsWindow, BarsAndLineStandApartFromTheirWellAndThePanelStaysInView) {
    StatsScreen& s = OpenStats();
    Frame();
    Keep("stats");
    const tess::Rect frame = Box(*s.frame);
    const float scale = w_ / 720.0f;
    EXPECT_GE(frame.x, -1);
    EXPECT_LE(frame.x + frame.width, w_ + 1);
    EXPECT_LE(frame.y + frame.height, h_ + 1);
    // In portrait the banner's strip is at the window's top, the canvas's scale at most the width's.
    EXPECT_GE(frame.y, screens::kBannerRoom * std::min(scale, h_ / 1280.0f) - 1) << "under the banner";

    // Each bar against the well beside it, in the gap to its left.
    int bars = 0;
    for (const StatsScreen::Column& c : s.columns) {
        const tess::Node& bar = c.bar->GetNode();
        if (!bar.ActiveInHierarchy()) continue;
        ++bars;
        const tess::Rect r = Box(bar);
        SCOPED_TRACE(c.label->text);
        const std::array<int, 3> inside = Pixel({r.x + r.width / 2, r.y + r.height - 2});
        const std::array<int, 3> beside = Pixel({r.x - 3, r.y + r.height - 2});
        EXPECT_GE(Contrast(inside, beside), 3.0) << "bar " << c.label->text;
    }
    EXPECT_GE(bars, 5);

    // The line: its ink against what lies behind it.
    tess::PolyLine& line = *s.line;
    const Ink ink = InkOf([&line](bool on) { line.enabled = on; });
    ASSERT_TRUE(ink.Shown());
    EXPECT_GE(ink.InkContrast(), 3.0);
    const tess::Rect well = Box(*line.GetNode().Parent());
    EXPECT_GE(ink.x0, well.x);
    EXPECT_LE(ink.x1, well.x + well.width);
    EXPECT_GE(ink.Height(), 40 * scale) << "the scores rise and fall";

    // The empty state replaces both charts.
    s.ShowKind(PlayKind::Timed);
    win_.RunUndrawn(0.1);
    Frame();
    Keep("stats_empty");
    EXPECT_FALSE(s.charts->ActiveInHierarchy());
    EXPECT_TRUE(s.empty->ActiveInHierarchy());
}

TEST_P(StatsWindow, TheDailyCardAndTheFiveSideButtonsSitInsideTheWindowClearOfEachOther) {
    StoreRecord();
    engine_->LoadScene("Menu");
    win_.RunUndrawn(2.5);
    Frame();
    Keep("menu_daily");
    std::vector<std::pair<const char*, tess::Rect>> boxes;
    for (const char* name : {"ButtonDaily", "Button88", "Button1010", "ButtonBomb", "ButtonTimed", "ButtonRank",
                             "ButtonStats", "ButtonRate", "ButtonShare", "ButtonSetting"}) {
        tess::Node* n = engine_->World().Find(name);
        ASSERT_NE(n, nullptr) << name;
        const tess::Rect r = Box(*n);
        EXPECT_GE(r.x, -1) << name;
        EXPECT_LE(r.x + r.width, w_ + 1) << name;
        EXPECT_LE(r.y + r.height, h_ + 1) << name;
        boxes.emplace_back(name, r);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const tess::Rect& p = boxes[a].second;
            const tess::Rect& q = boxes[b].second;
            const bool apart = p.x + p.width <= q.x + 1 || q.x + q.width <= p.x + 1 || p.y + p.height <= q.y + 1 ||
                               q.y + q.height <= p.y + 1;
            EXPECT_TRUE(apart) << boxes[a].first << " overlaps " << boxes[b].first;
        }
}

INSTANTIATE_TEST_SUITE_P(Windows, StatsWindow,
                         ::testing::Values(WindowShape{"540x960", 540, 960}, WindowShape{"600x1300", 600, 1300},
                                           WindowShape{"1280x720", 1280, 720}),
                         [](const auto& info) { return WindowShapeName(info.param); });

}  // namespace
