// High contrast measured in a real window: a game with every jewel colour on the board and a piece
// held by the keys. Empty wells and placed jewels stand at least 4.5:1 apart (WCAG relative luminance,
// each cell's middle averaged); the held piece's frame and the ghost tiles' frame are bright, and the
// held piece looks unlike the placed jewels of its colour. Set TESS_SCREENS_DIR to keep the captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scenes/GamePlayScene.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/CellShadow.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/visual/ViewSettings.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Camera.h"
#include "window_engine.h"

namespace {

struct Colour {
    double r = 0, g = 0, b = 0, luminance = 0;
};

double Linear(double c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The board's top rows empty, the rest every colour with a few holes.
GameData Board() {
    GameData g;
    g.score = 100;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j)
            if ((i * 3 + j) % 4 != 0) g.cells.push_back({i, j, (i + j) % 6, 1, 0, 0});
    g.blocks = {{6, 0, 4}, {0, 1, 0}, {0, 2, 3}};
    return g;
}

class HighContrast : public ::testing::TestWithParam<view::Contrast> {
protected:
    void SetUp() override {
        if (!WindowEngine::HaveArt()) GTEST_SKIP() << "no generated art";
        ASSERT_EQ(win_.Open(540, 960, 7), "");
        tess::Engine& e = win_.engine();
        e.prefs().SetInt(Data::KEY_HELP, 4);
        view::SetContrast(e.prefs(), GetParam());
        app.InitStatic(e);  // as the menu does: the tutorial is done
        app.Init(model::Mode::Classic);
        e.prefs().SetString(app.KEY_GAME_DATA, Board().ToJson());
        e.RegisterScene("GamePlay", [this](tess::Scene& scene) { BuildGamePlayScene(scene, app); });
        e.LoadScene("GamePlay");
        win_.Run(3.5);
        // The square picked up by its key: it starts over the empty top rows.
        e.input.Push({tess::InputEventType::Key, {}, "1"});
        win_.Run(1.0 / 60);
        e.input.Push({tess::InputEventType::KeyUp, {}, "1"});
        win_.Run(0.5);
        manager_ = app.game.get();
        ASSERT_NE(manager_, nullptr);
        held_ = manager_->GetNode().GetComponent<KeyPlay>()->Held();
        ASSERT_NE(held_, nullptr);
        camera_ = tess::Camera::Main(e.World());
        ASSERT_NE(camera_, nullptr);
    }

    void Capture(const std::string& what) {
        ASSERT_TRUE(win_.render().CaptureRGB(rgb_, w_, h_));
        if (const char* keep = std::getenv("TESS_SCREENS_DIR")) {
            const std::string name = what + (GetParam() == view::Contrast::High ? "_high" : "_normal") + ".png";
            tess::WritePngRGB(std::filesystem::path(keep) / name, rgb_, w_, h_);
        }
    }
    // The mean colour of a square of `half` world units around the world point.
    Colour Mean(tess::Vec3 world, float half) const {
        const tess::Vec3 p = camera_->WorldToScreenPoint(world);
        const float r = half * camera_->PixelsPerUnit();
        Colour c;
        int n = 0;
        for (int y = static_cast<int>(h_ - p.y - r); y <= static_cast<int>(h_ - p.y + r); ++y)
            for (int x = static_cast<int>(p.x - r); x <= static_cast<int>(p.x + r); ++x) {
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const uint8_t* px = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
                c.r += px[0];
                c.g += px[1];
                c.b += px[2];
                c.luminance += 0.2126 * Linear(px[0]) + 0.7152 * Linear(px[1]) + 0.0722 * Linear(px[2]);
                ++n;
            }
        if (n > 0) {
            c.r /= n;
            c.g /= n;
            c.b /= n;
            c.luminance /= n;
        }
        return c;
    }
    bool UnderHeldPiece(int i, int j) const {
        for (const BPoint& p : held_->matrixWorld)
            if (p.x == i && p.y == j) return true;
        return false;
    }

    AppContext app;  // outlives the window's engine
    WindowEngine win_;
    Manager* manager_ = nullptr;
    Block* held_ = nullptr;
    tess::Camera* camera_ = nullptr;
    std::vector<uint8_t> rgb_;
    int w_ = 0, h_ = 0;
};

TEST_P(HighContrast, EmptyAndFilledCellsTheHeldPieceAndTheGhostTilesStandApart) {
    Capture("board");
    const Cells& cells = *manager_->parts.cells;
    const float pitch = app.layout.DISTANCE_BLOCK;
    double brightestEmpty = 0, darkestFilled = 1;
    std::vector<Colour> placedOfHeldColour;
    for (int i = 0; i < cells.Size(); ++i)
        for (int j = 0; j < cells.Size(); ++j) {
            if (UnderHeldPiece(i, j)) continue;
            const Colour c = Mean(cells.CellPosition(i, j), pitch * 0.25f);
            if (cells.IsActiveCell(i, j)) {
                darkestFilled = std::min(darkestFilled, c.luminance);
                if (cells.At(i, j)->IdSprite == held_->idSprite) placedOfHeldColour.push_back(c);
            } else {
                brightestEmpty = std::max(brightestEmpty, c.luminance);
            }
        }
    const double ratio = ContrastRatio(darkestFilled, brightestEmpty);
    std::printf("empty %.4f, filled %.4f: %.2f:1\n", brightestEmpty, darkestFilled, ratio);
    ASSERT_FALSE(placedOfHeldColour.empty());
    if (GetParam() == view::Contrast::Normal) return;  // the usual look, measured for the record
    EXPECT_GE(ratio, 4.5) << "empty and filled cells";

    // Each held tile: a bright frame round its jewel, not what a placed jewel of its colour looks like.
    for (tess::Node* tile : held_->trans) {
        const float s = 0.84f * tile->LossyScale().x;  // the tile's art is 84 design pixels a side
        const tess::Vec3 at = tile->Position();
        const Colour frame = Mean({at.x, at.y + 0.41f * s, at.z}, 0.02f);
        EXPECT_GE(ContrastRatio(frame.luminance, brightestEmpty), 4.5) << "the held piece's frame";
        const Colour whole = Mean(at, s * 0.45f);
        for (const Colour& placed : placedOfHeldColour) {
            const double apart =
                std::fabs(whole.r - placed.r) + std::fabs(whole.g - placed.g) + std::fabs(whole.b - placed.b);
            // The usual look differs by about 55 (its size only); the framed piece by about 110.
            EXPECT_GT(apart, 85) << "the held piece looks like a placed jewel";
        }
    }

    // The ghost tiles under the piece, seen with the piece out of the way.
    for (tess::Node* tile : held_->trans) tile->SetActive(false);
    win_.Run(1.0 / 60);
    Capture("ghosts");
    int ghosts = 0;
    for (const auto& ref : manager_->parts.shadows->pooledObjectsSuggest) {
        const CellShadow* ghost = ref.get();
        if (!ghost) continue;
        ++ghosts;
        const float s = 0.84f * ghost->GetNode().LossyScale().x;
        const tess::Vec3 at = ghost->GetNode().Position();
        const Colour frame = Mean({at.x, at.y + 0.375f * s, at.z}, 0.015f);
        EXPECT_GE(ContrastRatio(frame.luminance, brightestEmpty), 4.5) << "the ghost tile's frame";
        EXPECT_GT(frame.luminance, darkestFilled) << "the ghost's frame outshines every jewel";
    }
    EXPECT_EQ(ghosts, 4);
}

INSTANTIATE_TEST_SUITE_P(Contrast, HighContrast, ::testing::Values(view::Contrast::Normal, view::Contrast::High),
                         [](const auto& info) {
                             return std::string(info.param == view::Contrast::High ? "High" : "Normal");
                         });

}  // namespace
