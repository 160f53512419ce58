// Each screen drawn in a real window at the narrowest and the tallest portrait shape: a few pixels
// where the layout puts known art. Set TESS_SCREENS_DIR to keep the captures as PNG files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/FocusRing.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIEvents.h"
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

// WCAG's relative luminance of an sRGB pixel, and the contrast ratio of two.
double Luminance(const uint8_t* p) {
    auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}
double Contrast(const uint8_t* a, const uint8_t* b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_P(ScreensPixels, TheFocusRingStandsClearOfTheButtonAndWhatIsAroundIt) {
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* button;  // the screen's first focus
    };
    const Case cases[] = {
        {"pause", [this] { OpenDialogs([] { Setting::instance->SetActive(true); }); }, "SettingResume"},
        {"gameover", [this] { OpenDialogs([] { GameOver::instance->SetActive(true, false); }); }, "GameOverReplay"},
        {"menu",
         [this] {
             engine_->RegisterScene("Menu", BuildMenuScene);
             engine_->LoadScene("Menu");
             Run(2.5);
         },
         "Button88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        engine_->input.Push({tess::InputEventType::Key, {}, "h"});  // any key shows the ring; this one moves nothing
        Run(0.1);
        const tess::Selectable* focused = engine_->uiEvents().focus().Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->GetNode().name, c.button);
        Capture(std::string("focus_") + c.what);

        // Up from the middle of the button's top edge: the button, the gap, the ring, then the panel or
        // the menu behind it.
        const tess::Rect r = tess::ScreenRectOf(focused->GetNode());
        const float scale = tess::CurrentUIScreen().scale;
        const tess::FocusRingStyle& style = engine_->renderer().focusRing().style();
        const float reach = (style.gap + 2 * style.edge + style.band) * scale;
        const float x = r.x + r.width / 2, top = r.y;
        float ringY = top;
        double brightest = -1;
        for (float y = top - 1; y > top - reach; y -= 1) {
            if (Luminance(At({x, y})) > brightest) {
                brightest = Luminance(At({x, y}));
                ringY = y;
            }
        }
        const uint8_t* ring = At({x, ringY});
        const uint8_t* gap = At({x, top - style.gap * scale / 2});
        const uint8_t* around = At({x, top - reach - 3});
        const uint8_t* button = At({x, top + r.height * 0.3f});
        EXPECT_GT(top - ringY, style.gap * scale) << "the band sits outside the gap";
        EXPECT_GE(Contrast(ring, around), 4.5) << "ring against what is around it";
        EXPECT_GE(Contrast(ring, gap), 4.5) << "ring against the gap to the button";
        EXPECT_GE(Contrast(ring, button), 1.5) << "ring against the button";
    }
}

INSTANTIATE_TEST_SUITE_P(Portrait, ScreensPixels,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"9x21", 540, 1260}),
                         [](const auto& info) { return std::string(info.param.name == std::string("9x16") ? "NineBySixteen" : "NineByTwentyOne"); });

}  // namespace
