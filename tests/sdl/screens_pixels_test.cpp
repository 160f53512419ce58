// Each screen drawn in a real window at the narrowest and the tallest portrait shape: a few pixels
// where the layout puts known art. Set TESS_SCREENS_DIR to keep the captures as PNG files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/MenuScene.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Data.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UILayout.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "window_engine.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class ScreensPixels : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!WindowEngine::HaveArt()) GTEST_SKIP() << "no generated art";
        const std::string error = win_.Open(GetParam().width, GetParam().height, 7);
        ASSERT_TRUE(error.empty()) << error;
        engine_ = &win_.engine();
        render_ = &win_.render();
        engine_->prefs().SetInt(Data::KEY_HELP, 4);
    }

    void Run(double seconds) { win_.Run(seconds); }
    // A scene with the game's dialogs over a plain background; `show` opens one of them.
    void OpenDialogs(std::function<void()> show) {
        engine_->RegisterScene("Dialogs", [](tess::Scene& scene) {
            EnsurePersistentObjects(scene);
            AddSceneCommons(scene);
            tess::Node& cam = scene.CreateNode("Main Camera");
            cam.tag = "MainCamera";
            cam.localPosition = {0, 0, -10};
            cam.AddComponent<tess::Camera>().backgroundColor = tess::Color::FromBytes(200, 200, 200);
            tess::Node& canvas = scene.CreateNode("Canvas");
            canvas.AddComponent<tess::Canvas>();
            BuildTipPanel(canvas);
            BuildSettingPanel(canvas, true);
            BuildSaveMePanel(canvas);
            BuildGameOverPanel(canvas);
            BuildHighScorePanel(canvas);
        });
        engine_->LoadScene("Dialogs");
        Run(0.1);
        show();
        Run(1.0);
    }
    void Capture(const std::string& what) {
        ASSERT_TRUE(render_->CaptureRGB(rgb_, w_, h_));
        if (const char* keep = std::getenv("TESS_SCREENS_DIR"))
            tess::WritePngRGB(std::filesystem::path(keep) / (what + "_" + GetParam().name + ".png"), rgb_, w_, h_);
    }
    const uint8_t* At(tess::Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, w_ - 1), y = std::clamp(static_cast<int>(p.y), 0, h_ - 1);
        return &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    }
    // The screen point of a node's rect at fractions (fx, fy) from its top-left corner.
    tess::Vec2 PointIn(const std::string& node, float fx, float fy) {
        tess::Node* n = engine_->World().Find(node);
        EXPECT_NE(n, nullptr) << node;
        if (!n) return {0, 0};
        const tess::Rect r = tess::ScreenRectOf(*n);
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    // The colour at fractions (fx, fy) of a generated sprite.
    static std::array<int, 3> SpriteColour(const std::string& sprite, float fx, float fy) {
        SDL_Surface* loaded = IMG_Load((WindowEngine::kGenerated / ("Sprites/" + sprite + ".png")).string().c_str());
        if (!loaded) return {-1, -1, -1};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<int>(s->h * fy) * s->pitch + static_cast<int>(s->w * fx) * 4;
        std::array<int, 3> out{p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        return out;
    }
    void ExpectColour(tess::Vec2 at, std::array<int, 3> want, int tolerance, const std::string& what) {
        const uint8_t* got = At(at);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
    }
    bool InsideScreen(const std::string& node) {
        tess::Node* n = engine_->World().Find(node);
        if (!n) return false;
        const tess::Rect r = tess::ScreenRectOf(*n);
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= w_ + 1 && r.y + r.height <= h_ + 1;
    }

    WindowEngine win_;
    tess::Engine* engine_ = nullptr;
    tess::SdlRenderBackend* render_ = nullptr;
    std::vector<uint8_t> rgb_;
    int w_ = 0, h_ = 0;
};

TEST_P(ScreensPixels, MenuShowsItsButtonsInsideTheWindow) {
    engine_->RegisterScene("Menu", BuildMenuScene);
    engine_->LoadScene("Menu");
    Run(2.5);
    Capture("menu");
    for (const char* name : {"Button88", "Button1010", "ButtonBomb", "ButtonTimed", "ButtonRank", "ButtonRate",
                             "ButtonShare", "ButtonSetting", "Title", "Top", "Bottom"})
        EXPECT_TRUE(InsideScreen(name)) << name << " is clipped";
    // The mode buttons' own art at their centres.
    ExpectColour(PointIn("Button88", 0.5f, 0.5f), SpriteColour("mode_8x8", 0.5f, 0.5f), 16, "8x8 button");
    ExpectColour(PointIn("ButtonBomb", 0.2f, 0.5f), SpriteColour("mode_bomb", 0.2f, 0.5f), 16, "bomb button");
    // The curtain is not drawn before a mode is chosen.
    EXPECT_GT(At({w_ / 2.0f, h_ / 2.0f})[0] + At({w_ / 2.0f, h_ / 2.0f})[2], 20);
}

TEST_P(ScreensPixels, PausePanelDimsTheScreenBehindItsPanel) {
    OpenDialogs([] { Setting::instance->SetActive(true); });
    Capture("pause");
    EXPECT_TRUE(InsideScreen("Setting"));
    // Outside the panel the grey background is dimmed to 30 %.
    ExpectColour({2, 2}, {60, 60, 60}, 4, "dimmed corner");
    ExpectColour(PointIn("Setting", 0.14f, 0.66f), SpriteColour("panel", 0.5f, 0.5f), 12, "panel body");
    ExpectColour(PointIn("SettingResume", 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, "resume");
}

TEST_P(ScreensPixels, EndDialogsAndTip) {
    struct Dialog {
        const char* name;
        std::function<void()> show;
        const char* button;
    };
    const Dialog dialogs[] = {
        {"gameover", [] { Data::idTypeGame = 9; GameOver::instance->SetActive(true, false); GameOver::instance->SetScore(1234); },
         "GameOverReplay"},
        {"saveme", [] { SaveMe::instance->Show(); }, "SaveMeOK"},
        {"tip", [] { Data::idTypeGame = 11; TipController::instance->SetActive(true); }, "TipClose"},
    };
    for (const Dialog& d : dialogs) {
        OpenDialogs(d.show);
        Run(1.5);
        Capture(d.name);
        EXPECT_TRUE(InsideScreen(d.button)) << d.name;
        ExpectColour(PointIn(d.button, 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, d.name);
    }
    OpenDialogs([] { GameOver::instance->SetActive(true, false); HighScore::instance->SetActive(true, 4321); });
    Run(4.0);
    Capture("newbest");
    EXPECT_TRUE(InsideScreen("HighScoreShare"));
    ExpectColour(PointIn("HighScoreShare", 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, "share");
}

INSTANTIATE_TEST_SUITE_P(Portrait, ScreensPixels,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"9x21", 540, 1260}),
                         [](const auto& info) { return std::string(info.param.name == std::string("9x16") ? "NineBySixteen" : "NineByTwentyOne"); });

}  // namespace
