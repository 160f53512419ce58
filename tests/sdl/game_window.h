#pragma once
// The game scene in a real window with a board laid out by the test: a returning player's saved
// game, restored as the game restores one. Helpers read the drawn frame by world position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Scenes/SceneRegistry.h"
#include "Scripts/flow/GameData.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "window_test.h"

class GameWindow : public WindowTest {
protected:
    GameWindow() : WindowTest(5) {}
    void SetUpWindow() override {
        RegisterGameScenes(*engine_, {}, app);
        SeenEverything();
    }

    // Opens the game scene of `mode` with `saved` as the stored game, and waits until it has loaded.
    void OpenGame(int mode, const GameData& saved) {
        app.InitStatic(*engine_);
        app.Init(*model::ModeFromId(mode));
        engine_->prefs().SetString(app.KEY_GAME_DATA, saved.ToJson());
        engine_->LoadScene("GamePlay");
        win_.RunUndrawn(4.0);
    }
    static GameData Board(std::vector<GameData::CellData> cells, std::vector<GameData::BlockData> blocks,
                          float time = 0) {
        GameData g;
        g.score = 50;
        g.cells = std::move(cells);
        g.blocks = std::move(blocks);
        g.countTimeLeft = time;
        return g;
    }

    // One frame, drawn and read back.
    void Frame() {
        engine_->drawFrames = true;
        engine_->Frame(1.0 / 60);
        Read();
    }

    // Window pixel of a world point (read a frame first: the size comes with it).
    tess::Vec2 ScreenOf(tess::Vec3 world) {
        tess::Camera* cam = tess::Camera::Main(engine_->World());
        const tess::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(h_) - s.y};  // the camera counts y upward
    }
    std::array<int, 3> Pixel(tess::Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, w_ - 1), y = std::clamp(static_cast<int>(p.y), 0, h_ - 1);
        const uint8_t* q = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
        return {q[0], q[1], q[2]};
    }
    static int Distance(std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    // WCAG relative luminance of an sRGB colour.
    static double Luminance(std::array<int, 3> c) {
        auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
    }
    static double Contrast(std::array<int, 3> a, std::array<int, 3> b) {
        const double la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // Where one thing's ink lands: the frame drawn with it and without it (`show(false)` hides it),
    // and for each pixel it changes, the colour with it (fg) and behind it (bg).
    struct Ink {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        std::vector<std::array<int, 3>> fg, bg;
        bool Shown() const { return x1 >= x0; }
        int Width() const { return x1 - x0 + 1; }
        int Height() const { return y1 - y0 + 1; }
        // Contrast of the ink's strongest half against what lies behind it.
        double InkContrast() const {
            std::vector<size_t> order(fg.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::sort(order.begin(), order.end(),
                      [this](size_t a, size_t b) { return Distance(fg[a], bg[a]) > Distance(fg[b], bg[b]); });
            std::array<double, 3> f{0, 0, 0}, g{0, 0, 0};
            const size_t n = std::max<size_t>(1, order.size() / 2);
            for (size_t k = 0; k < n && k < order.size(); ++k)
                for (int c = 0; c < 3; ++c) {
                    f[c] += fg[order[k]][c];
                    g[c] += bg[order[k]][c];
                }
            auto mean = [n](std::array<double, 3> v) {
                return std::array<int, 3>{int(v[0] / n), int(v[1] / n), int(v[2] / n)};
            };
            return Contrast(mean(f), mean(g));
        }
    };
    Ink InkOf(const std::function<void(bool)>& show) {
        std::vector<tess::DrawQuad> all, rest;
        tess::Color clear;
        engine_->renderer().Collect(engine_->World(), all, &clear);
        show(false);
        engine_->renderer().Collect(engine_->World(), rest);
        show(true);
        std::vector<uint8_t> with, without;
        DrawQuads(all, clear, with);
        DrawQuads(rest, clear, without);
        Ink ink;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const size_t i = (static_cast<size_t>(y) * w_ + x) * 3;
                const std::array<int, 3> a{with[i], with[i + 1], with[i + 2]},
                    b{without[i], without[i + 1], without[i + 2]};
                if (Distance(a, b) < 40) continue;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
                ink.fg.push_back(a);
                ink.bg.push_back(b);
            }
        rgb_.swap(with);
        return ink;
    }
    void DrawQuads(const std::vector<tess::DrawQuad>& quads, tess::Color clear, std::vector<uint8_t>& rgb) {
        render_->BeginFrame(clear);
        for (const tess::DrawQuad& q : quads) render_->Draw(q);
        ASSERT_TRUE(render_->CaptureRGB(rgb, w_, h_));
        render_->EndFrame();
    }
};
