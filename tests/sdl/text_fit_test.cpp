// Every line of text on every screen, drawn in a real window with the real faces: its ink stays inside
// its box and the window, and it is set large enough to read. Each text is found by drawing the frame
// once with it and once without it. Set TESS_SCREENS_DIR to keep the screens as PNG files and print
// each text's measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/stats/StatsScreen.h"
#include "common/find_component.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "window_engine.h"
#include "window_test.h"

namespace {

// Where a text's ink landed, against the box it was given.
struct Ink {
    std::string path;
    tess::Rect box;
    float lineHeight = 0;                  // of the text as drawn, screen pixels
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive pixel bounds; x1 < x0 when nothing showed
    bool Shown() const { return x1 >= x0; }
};

std::string PathOf(const tess::Node& n) {
    std::string p = n.name;
    for (const tess::Node* up = n.Parent(); up && up->Parent(); up = up->Parent()) p = up->name + "/" + p;
    return p;
}

class TextFit : public WindowTest {
protected:
    TextFit() : WindowTest(11) {}
    void SetUpWindow() override { RegisterGameScenes(*engine_, {}, app); }

    void Run(double seconds) { win_.RunUndrawn(seconds); }
    void OpenGame(int mode) {
        SeenEverything();
        app.InitStatic(*engine_);
        app.Init(*model::ModeFromId(mode));
        engine_->LoadScene("GamePlay");
        Run(4.0);
    }
    // Draws quads clipped to a region (software drawing is quick for a small one) and reads the frame.
    void DrawInside(const std::vector<tess::DrawQuad>& quads, const tess::Rect& region, tess::Color clear,
                    std::vector<uint8_t>& rgb) {
        render_->BeginFrame(clear);
        for (tess::DrawQuad q : quads) {
            if (q.clip) {
                const float x0 = std::max(q.clipRect.x, region.x), y0 = std::max(q.clipRect.y, region.y);
                const float x1 = std::min(q.clipRect.x + q.clipRect.width, region.x + region.width);
                const float y1 = std::min(q.clipRect.y + q.clipRect.height, region.y + region.height);
                q.clipRect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            } else {
                q.clip = true;
                q.clipRect = region;
            }
            render_->Draw(q);
        }
        ASSERT_TRUE(render_->CaptureRGB(rgb, w_, h_));
        render_->EndFrame();
    }

    // Every text drawn on the screen now, each found by drawing its surroundings with and without it.
    std::vector<Ink> MeasureTexts(const std::string& screen) {
        std::vector<tess::DrawQuad> all, rest;
        tess::Color clear;
        engine_->renderer().Collect(engine_->World(), all, &clear);
        std::vector<uint8_t> with, without;
        const tess::Rect window{0, 0, static_cast<float>(render_->ScreenWidth()),
                                static_cast<float>(render_->ScreenHeight())};
        if (const char* keep = std::getenv("TESS_SCREENS_DIR")) {
            DrawInside(all, window, clear, with);
            tess::WritePngRGB(std::filesystem::path(keep) / ("text_" + screen + "_" + GetParam().name + ".png"), with,
                              w_, h_);
        }
        std::vector<tess::Text*> texts;
        engine_->World().ForEachComponent([&](tess::Component& c) {
            auto* t = dynamic_cast<tess::Text*>(&c);
            if (t && t->enabled && !t->text.empty() && t->color.a > 0 && t->GetNode().ActiveInHierarchy())
                texts.push_back(t);
        });
        std::vector<Ink> out;
        for (tess::Text* t : texts) {
            const float alpha = t->color.a;
            t->color.a = 0;
            rest.clear();
            engine_->renderer().Collect(engine_->World(), rest);
            t->color.a = alpha;
            // The text's own quad is the one missing without it; none when it is not drawn at all.
            const tess::DrawQuad* own = nullptr;
            for (size_t i = 0; i < all.size() && !own; ++i)
                if (i >= rest.size() || all[i].texture != rest[i].texture) own = &all[i];
            Ink ink;
            ink.path = PathOf(t->GetNode()) + " \"" + t->text + "\"";
            ink.box = tess::ScreenRectOf(t->GetNode());
            if (own) {
                ink.lineHeight = own->dst.height;
                // The box, a line height around it: ink that reaches the region's edge has overflowed.
                const float m = std::max(ink.box.height, 20.0f);
                const tess::Rect region{ink.box.x - m, ink.box.y - m, ink.box.width + 2 * m, ink.box.height + 2 * m};
                DrawInside(all, region, clear, with);
                DrawInside(rest, region, clear, without);
                FindInk(with, without, region, ink);
            }
            if (std::getenv("TESS_SCREENS_DIR"))
                std::printf("%s %s: box %.0f,%.0f %.0fx%.0f line %.0f ink %d,%d..%d,%d\n", screen.c_str(),
                            ink.path.c_str(), ink.box.x, ink.box.y, ink.box.width, ink.box.height, ink.lineHeight,
                            ink.x0, ink.y0, ink.x1, ink.y1);
            out.push_back(ink);
        }
        return out;
    }

    // Outside the region both frames are only the clear colour.
    void FindInk(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without, const tess::Rect& region,
                 Ink& ink) const {
        ink.x0 = w_;
        ink.y0 = h_;
        const int x0 = std::max(0, static_cast<int>(region.x) - 1),
                  x1 = std::min(w_, static_cast<int>(region.x + region.width) + 2);
        const int y0 = std::max(0, static_cast<int>(region.y) - 1),
                  y1 = std::min(h_, static_cast<int>(region.y + region.height) + 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * w_ + x) * 3;
                const int d = std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                              std::abs(with[i + 2] - without[i + 2]);
                if (d < 40) continue;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
    }

    // The screen's texts fit their boxes and the window, and each is set large enough to read.
    void ExpectTextsFit(const std::string& screen, size_t atLeast) {
        SCOPED_TRACE(screen);
        const std::vector<Ink> inks = MeasureTexts(screen);
        size_t shown = 0;
        // Glyphs may reach a little past a tight box (rounded strokes, accents); more is an overflow.
        const float scale = w_ / 720.0f;
        for (const Ink& ink : inks) {
            if (!ink.Shown()) continue;  // under a dialog or faded out
            ++shown;
            const float slack = 3 + 4 * scale;
            EXPECT_GE(ink.x0, ink.box.x - slack) << ink.path;
            EXPECT_LE(ink.x1, ink.box.x + ink.box.width + slack) << ink.path;
            EXPECT_GE(ink.y0, ink.box.y - slack) << ink.path;
            EXPECT_LE(ink.y1, ink.box.y + ink.box.height + slack) << ink.path;
            EXPECT_GT(ink.x0, 0) << ink.path << " touches the window's edge";
            EXPECT_LT(ink.x1, w_ - 1) << ink.path << " touches the window's edge";
            // A line of 14 pixels is about a 12-pixel font: the least a phone-sized screen reads.
            EXPECT_GE(ink.lineHeight, 14) << ink.path << " is too small to read";
        }
        EXPECT_GE(shown, atLeast) << "texts on screen";
    }
};

TEST_P(TextFit, ConsentAndMenu) {
    engine_->LoadScene("Loading");
    Run(1.5);
    ExpectTextsFit("consent", 5);

    SeenEverything();
    engine_->LoadScene("Menu");
    Run(2.5);
    ExpectTextsFit("menu", 0);
    Find<Setting>()->SetActive(true);
    Run(1.0);
    ExpectTextsFit("settings", 3);
}

TEST_P(TextFit, LeaderboardWithItsNoticeAndRename) {
    SeenEverything();
    engine_->LoadScene("Menu");
    Run(1.0);
    Find<LeaderBoard>()->Show();
    std::vector<LeaderBoardData::Player> players;
    for (int i = 0; i < 9; ++i)
        players.emplace_back(i == 0 ? "Wwwwwwwwwwwwwwww" : "Player " + std::to_string(i + 1), 987654 - i * 73210, 0,
                             i + 1, i + 1);
    Find<LeaderBoard>()->SetData(players, 123456, 1234, 0);
    Run(1.0);
    ExpectTextsFit("leaderboard", 20);
    Find<LeaderBoard>()->SetActiveRename(true);
    Run(0.6);
    ExpectTextsFit("rename", 3);
    Find<LeaderBoard>()->SetActiveRename(false);
    Find<LeaderBoard>()->SetActiveNoti(true);
    Run(0.6);
    ExpectTextsFit("notice", 1);
}

TEST_P(TextFit, GameAndItsDialogs) {
    OpenGame(9);
    ExpectTextsFit("game", 2);
    struct Dialog {
        const char* name;
        std::function<void()> show, hide;
        size_t texts;
    };
    const Dialog dialogs[] = {
        {"pause", [this] { Find<Setting>()->SetActive(true); }, [this] { Find<Setting>()->SetActive(false); }, 3},
        {"tip", [this] { Find<TipController>()->SetActive(true); }, [this] { Find<TipController>()->SetActive(false); },
         2},
        {"saveme", [this] { Find<SaveMe>()->Show(); }, [this] { Find<SaveMe>()->GetNode().SetActive(false); }, 3},
        {"gameover",
         [this] {
             Find<GameOver>()->SetActive(true, false);
             Find<GameOver>()->SetScore(1234567);
         },
         [this] { Find<GameOver>()->GetNode().SetActive(false); }, 5},
        {"newbest", [this] { Find<HighScore>()->SetActive(true, 9876543); },
         [this] { Find<HighScore>()->GetNode().SetActive(false); }, 2},
    };
    for (const Dialog& d : dialogs) {
        d.show();
        Run(4.5);
        ExpectTextsFit(d.name, d.texts);
        d.hide();
        Run(0.5);
    }
}

TEST_P(TextFit, StatisticsWithTheLongestNumbersAndTheEmptyState) {
    SeenEverything();
    progress::StatsRecord record;
    progress::ModeStats& classic = record.Of(progress::PlayKind::Classic);
    classic.played = 123456;
    classic.best = 987654321;
    classic.totalScore = classic.best * 1000;
    classic.lines = 12345678;
    classic.longestRun = 4321;
    classic.timeMs = int64_t{9876} * 3600000 + 59 * 60000;
    classic.hintGames = 98765;
    classic.fairGames = 54321;
    for (int k = 0; k < 50; ++k) classic.lastScores.push_back(987654321 - k * 7654321);
    classic.histogram.fill(123456);
    record.Of(progress::PlayKind::Daily) = classic;
    record.days = {model::DailyDate{2024, 5, 1}, 987654321, 1234, 5678};
    engine_->prefs().SetString(progress::kStatsKey, progress::StatsToText(record));
    engine_->LoadScene("Menu");
    Run(2.5);
    ExpectTextsFit("menu_daily", 5);
    StatsScreen& stats = *StatsScreen::In(engine_->World());
    stats.Show();
    Run(1.0);
    ExpectTextsFit("stats", 50);
    stats.ShowKind(progress::PlayKind::Daily);
    Run(0.1);
    ExpectTextsFit("stats_daily", 50);
    stats.ShowKind(progress::PlayKind::Bomb);
    Run(0.1);
    ExpectTextsFit("stats_empty", 25);
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFit,
                         ::testing::Values(WindowShape{"540x960", 540, 960}, WindowShape{"600x1300", 600, 1300},
                                           WindowShape{"1080x1920", 1080, 1920}),
                         [](const auto& info) { return WindowShapeName(info.param); });

}  // namespace
