// The replay viewer and the game-over dialog's replay buttons in a real window, narrow, tall and wide:
// the viewer's panel stays inside the window and below the banner, its board, tray and controls sit
// apart, a bomb's counter reads on the bomb, and the lit lines of a clearing stand out from the
// jewels. Set TESS_SCREENS_DIR to keep the captures as PNG files.
#include <gtest/gtest.h>

#include "Scripts/progress/ReplayStore.h"
#include "Scripts/replay/ReplayFiles.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/ScreenUI.h"
#include "common/recorded_games.h"
#include "engine/io/Paths.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"
#include "engine/scene/ui/UILayout.h"
#include "game_window.h"

namespace {

// Plays stored games back in a real window and measures what is drawn. Store writes a recorded
// game and returns its path, OpenViewer loads the Menu scene and opens that path, and the test
// then steps the engine without drawing until the moment it wants. It pauses there and draws one
// frame, so the rectangles from Box and the contrast from InkOf describe the same picture. The
// last test opens the game-over dialog instead, after storing a replay.
class ReplayWindow : public GameWindow {
protected:
    // The folder comes from the engine's own data directory, so the file lands under the same root
    // the running game uses.
    std::filesystem::path Store(const progress::Replay& replay) {
        const progress::ReplayStore store(replayview::ReplayFolder(engine_->paths().DataDir()));
        return store.Write(replay).value();
    }
    // The viewer is looked up in the world, so the Menu scene has to be loaded and stepped first.
    ReplayViewer& OpenViewer(const std::filesystem::path& file) {
        engine_->LoadScene("Menu");
        win_.RunUndrawn(2.5);
        ReplayViewer* v = ReplayViewer::In(engine_->World());
        EXPECT_NE(v, nullptr);
        v->Open(file);
        return *v;
    }
    tess::Rect Box(const tess::Node& n) { return tess::ScreenRectOf(n); }
    // Two boxes are apart if a gap exists on at least one axis, with one pixel of slack for
    // rounding. A box ending at x = 100 is apart from one starting at 99 (100 <= 100), but not, on
    // that side, from one starting at 98.5.
    static bool Apart(const tess::Rect& p, const tess::Rect& q) {
        return p.x + p.width <= q.x + 1 || q.x + q.width <= p.x + 1 || p.y + p.height <= q.y + 1 ||
               q.y + q.height <= p.y + 1;
    }
    // Each edge may stick out by one pixel, since scaled layouts give fractional coordinates.
    void ExpectInside(const tess::Rect& r, const tess::Rect& outer, const std::string& what) {
        EXPECT_GE(r.x, outer.x - 1) << what;
        EXPECT_GE(r.y, outer.y - 1) << what;
        EXPECT_LE(r.x + r.width, outer.x + outer.width + 1) << what;
        EXPECT_LE(r.y + r.height, outer.y + outer.height + 1) << what;
    }
};

TEST_P(ReplayWindow, TheViewerFitsTheWindowWithItsBoardTrayAndControlsApart) {
    // A bomb game far enough for its first bomb to count down.
    ReplayViewer& v = OpenViewer(Store(testgames::PlayedGame(model::Mode::Bomb, 77)));
    ASSERT_NE(v.GetPlayback(), nullptr);
    v.SetSpeed(replayview::Speed::X4);
    // At most 3600 steps of 1/60 s, one simulated minute. If no bomb comes, the loop leaves limit
    // at -1 and the assertion after it stops the test before front() is called on an empty list.
    int limit = 60 * 60;
    while (limit-- > 0 && v.GetPlayback()->GetGame().GetPosition().items.bombs.empty()) win_.RunUndrawn(1.0 / 60);
    ASSERT_GT(limit, 0) << "no bomb appeared";
    win_.RunUndrawn(0.2);
    // Paused before the frame is drawn, so the position read further down is the one in the
    // picture.
    v.SetRun(replayview::Run::Paused);
    Frame();
    Keep("replay_bomb");

    const tess::Rect frame = Box(*v.frame);
    const tess::Rect window{0, 0, static_cast<float>(w_), static_cast<float>(h_)};
    ExpectInside(frame, window, "the panel");
    // The factor that fits a 720 by 1280 layout into the window: 0.75 for 540x960, about 0.83 for
    // 600x1300 (width decides), 0.5625 for 1280x720 (height decides).
    const float scale = std::min(w_ / 720.0f, h_ / 1280.0f);
    EXPECT_GE(frame.y, screens::kBannerRoom * scale - 1) << "under the banner";
    std::vector<std::pair<std::string, tess::Rect>> parts = {{"board", Box(*v.boardFrame)}};
    for (size_t s = 0; s < v.slots.size(); ++s) parts.emplace_back("slot " + std::to_string(s), Box(*v.slots[s].root));
    for (const char* name : {"ReplayPause", "ReplaySpeed1", "ReplaySpeed2", "ReplaySpeed4", "ReplayClose"})
        parts.emplace_back(name, Box(*engine_->World().Find(name)));
    for (size_t a = 0; a < parts.size(); ++a) {
        // The close button may lie outside the panel, but it still takes part in the overlap check
        // against the other parts.
        if (parts[a].first != "ReplayClose") ExpectInside(parts[a].second, frame, parts[a].first);
        for (size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_TRUE(Apart(parts[a].second, parts[b].second)) << parts[a].first << " overlaps " << parts[b].first;
    }

    // The bomb's counter: dark digits on the bomb's face.
    const model::Bomb& bomb = v.GetPlayback()->GetGame().GetPosition().items.bombs.front();
    // Cells are stored row by row with a stride of MAX_SIDE, whatever the side of the board in
    // play: row 2, column 3 is at 2 * MAX_SIDE + 3.
    const ReplayViewer::CellView& cell =
        v.cells[static_cast<size_t>(bomb.cell.row * ReplayViewer::MAX_SIDE + bomb.cell.col)];
    ASSERT_TRUE(cell.count->GetNode().ActiveInHierarchy());
    EXPECT_EQ(cell.count->text, std::to_string(bomb.count));
    tess::Text& digits = *cell.count;
    // InkOf gets a switch for the digits, so it can tell their pixels from the bomb behind them.
    const Ink ink = InkOf([&digits](bool on) { digits.enabled = on; });
    ASSERT_TRUE(ink.Shown());
    EXPECT_GE(ink.InkContrast(), 3.0);
}

TEST_P(ReplayWindow, ALitLineStandsOutFromTheJewelsBesideIt) {
    ReplayViewer& v = OpenViewer(Store(testgames::PlayedGame(model::Mode::Classic, 5)));
    ASSERT_NE(v.GetPlayback(), nullptr);
    v.SetSpeed(replayview::Speed::X4);
    int limit = 60 * 120;
    // ShowingClear is tested first, so LastMove is only followed while a clearing is on show. A
    // clearing of columns alone has rows == 0 and is passed over.
    while (limit-- > 0 && !(v.GetPlayback()->ShowingClear() && v.GetPlayback()->LastMove()->turn.placement.lines.rows))
        win_.RunUndrawn(1.0 / 60);
    ASSERT_GT(limit, 0) << "no row cleared";
    v.SetRun(replayview::Run::Paused);
    Frame();
    Keep("replay_clear");
    const model::Lines lines = v.GetPlayback()->LastMove()->turn.placement.lines;
    // Finds the lowest set bit of the row mask: rows = 0b0110 gives row 1. The loop ends because
    // the wait above only succeeds with a nonzero mask.
    int row = 0;
    while (!(lines.rows >> row & 1)) ++row;
    // The lit row against a jewel of the piece that stays (the row just above holds jewels or wells).
    const ReplayViewer::CellView& litCell = v.cells[static_cast<size_t>(row * ReplayViewer::MAX_SIDE)];
    // Checked before InkOf, which switches this same flag.
    ASSERT_TRUE(litCell.lit->enabled);
    tess::Image& glow = *litCell.lit;
    const Ink ink = InkOf([&glow](bool on) { glow.enabled = on; });
    ASSERT_TRUE(ink.Shown());
    EXPECT_GE(ink.InkContrast(), 1.8) << "the lit cell against its jewel";
}

TEST_P(ReplayWindow, TheGameOverDialogsReplayButtonsSitInsideItApartFromTheOthers) {
    Store(testgames::PlayedGame(model::Mode::Classic, 3));
    GameData saved = Board({}, {});
    OpenGame(8, saved);
    GameOver* gameOver = Find<GameOver>();
    ASSERT_NE(gameOver, nullptr);
    gameOver->SetActive(true, false);
    gameOver->SetScore(1234);
    win_.RunUndrawn(1.0);
    Frame();
    Keep("gameover_replay");
    const tess::Rect frame = Box(*gameOver->frame);
    std::vector<std::pair<const char*, tess::Rect>> buttons;
    for (const char* name : {"GameOverWatch", "GameOverExport", "GameOverReplay", "GameOverHome", "GameOverRank",
                             "GameOverShare", "GameOverRate"}) {
        // A missing or hidden button stops the test here, before its box is measured.
        tess::Node* n = engine_->World().Find(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(n->ActiveInHierarchy()) << name;
        buttons.emplace_back(name, Box(*n));
        ExpectInside(buttons.back().second, frame, name);
    }
    for (size_t a = 0; a < buttons.size(); ++a)
        for (size_t b = a + 1; b < buttons.size(); ++b)
            EXPECT_TRUE(Apart(buttons[a].second, buttons[b].second))
                << buttons[a].first << " overlaps " << buttons[b].first;
}

// Each test runs once per shape; the shape's name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Windows, ReplayWindow,
                         ::testing::Values(WindowShape{"540x960", 540, 960}, WindowShape{"600x1300", 600, 1300},
                                           WindowShape{"1280x720", 1280, 720}),
                         [](const auto& info) { return WindowShapeName(info.param); });

}  // namespace
