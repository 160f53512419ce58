// Each screen drawn in a real window at the narrowest and the tallest portrait shape, and the game in
// wide windows: a few pixels where the layout puts known art. Set TESS_SCREENS_DIR to keep the
// captures as PNG files.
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

#include "Scenes/GamePlayScene.h"
#include "Scenes/MenuScene.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/SaveMe.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/screens/TipController.h"
#include "common/find_component.h"
#include "engine/platform/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/FocusRing.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIEvents.h"
#include "engine/scene/ui/UILayout.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "window_engine.h"
#include "window_test.h"

namespace {

// Loads a scene, runs it long enough to settle, captures the window and compares single pixels
// with the generated art. Capture fills the pixel buffer that At, ExpectColour and Patch read, so
// it must come after the last Run and before any colour check. Node rectangles come from the live
// layout instead, and PointIn turns them into window points to sample. WideWindow builds on the
// same helpers to check the centred column and the background beside it.
class ScreensPixels : public WindowTest {
protected:
    ScreensPixels() : WindowTest(7) {}
    void SetUpWindow() override { engine_->prefs().SetInt(Data::KEY_HELP, 4); }

    void Run(double seconds) { win_.Run(seconds); }
    // A scene with the game's dialogs over a plain background; `show` opens one of them.
    void OpenDialogs(std::function<void()> show) {
        // Registered anew on each call under the same name, so a test can call OpenDialogs several
        // times and start each dialog from a newly built scene.
        engine_->RegisterScene("Dialogs", [this](tess::Scene& scene) {
            EnsurePersistentObjects(scene, app);
            AddSceneCommons(scene);
            tess::Node& cam = scene.CreateNode("Main Camera");
            cam.tag = "MainCamera";
            cam.localPosition = {0, 0, -10};
            // A flat grey makes dimming measurable: 200 at 30 % is the 60 that the pause test
            // expects in the corner.
            cam.AddComponent<tess::Camera>().backgroundColor = tess::Color::FromBytes(200, 200, 200);
            tess::Node& canvas = scene.CreateNode("Canvas");
            canvas.AddComponent<tess::Canvas>();
            BuildTipPanel(canvas, app);
            BuildSettingPanel(canvas, app, SettingPlace::Game);
            BuildSaveMePanel(canvas, app);
            BuildGameOverPanel(canvas, app);
            BuildHighScorePanel(canvas, app);
        });
        engine_->LoadScene("Dialogs");
        // The scene has to be up before show runs, because show looks its dialog up in the world.
        // The longer run afterwards gives the dialog time to open.
        Run(0.1);
        show();
        Run(1.0);
    }
    void Capture(const std::string& what) {
        // Read refreshes the buffer; without it the colour checks would still see the previous
        // screen.
        Read();
        Keep(what);
    }
    const uint8_t* At(tess::Vec2 p) const {
        // Points outside the window are clamped to its edge, so a node that is partly off screen
        // cannot cause a read past the buffer.
        const int x = std::clamp(static_cast<int>(p.x), 0, w_ - 1), y = std::clamp(static_cast<int>(p.y), 0, h_ - 1);
        // Three bytes per pixel, rows packed without padding: in a 540 wide window, (2, 1) starts
        // at byte (540 + 2) * 3 = 1626. The pointer refers to the capture itself, so use it before
        // the next Read.
        return &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    }
    // The screen point of a node's rect at fractions (fx, fy) from its top-left corner.
    tess::Vec2 PointIn(const std::string& node, float fx, float fy) {
        tess::Node* n = engine_->World().Find(node);
        EXPECT_NE(n, nullptr) << node;
        // The failure is already recorded; a harmless point lets the test go on and report its
        // other checks.
        if (!n) return {0, 0};
        const tess::Rect r = tess::ScreenRectOf(*n);
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    // The colour at fractions (fx, fy) of a generated sprite.
    static std::array<int, 3> SpriteColour(const std::string& sprite, float fx, float fy) {
        SDL_Surface* loaded = IMG_Load((WindowEngine::kGenerated / ("Sprites/" + sprite + ".png")).string().c_str());
        // An unreadable sprite gives -1 in every channel, a value no pixel has.
        if (!loaded) return {-1, -1, -1};
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform,
        // whatever format the PNG loaded as.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Rows are stepped by pitch, which may be larger than width * 4. Both fractions must stay
        // below 1: in a sprite 200 wide, 0.12 gives column 24, while 1.0 would give column 200,
        // past the row's end.
        const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<int>(s->h * fy) * s->pitch +
                        static_cast<int>(s->w * fx) * 4;
        // The channels are copied out before the surface is freed. Alpha is dropped, so the chosen
        // spot should be opaque in the art for the comparison to hold.
        std::array<int, 3> out{p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        return out;
    }
    void ExpectColour(tess::Vec2 at, std::array<int, 3> want, int tolerance, const std::string& what) {
        const uint8_t* got = At(at);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
    }
    tess::Rect ScreenBox(const std::string& node) {
        tess::Node* n = engine_->World().Find(node);
        EXPECT_NE(n, nullptr) << node;
        // A missing node gives an empty box, which ExpectInColumn then rejects for its zero width.
        return n ? tess::ScreenRectOf(*n) : tess::Rect{};
    }
    bool InsideScreen(const std::string& node) {
        tess::Node* n = engine_->World().Find(node);
        // A missing node counts as not inside, so a renamed button fails the test too.
        if (!n) return false;
        const tess::Rect r = tess::ScreenRectOf(*n);
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= w_ + 1 && r.y + r.height <= h_ + 1;
    }
};

TEST_P(ScreensPixels, MenuShowsItsButtonsInsideTheWindow) {
    engine_->RegisterScene("Menu", [this](tess::Scene& scene) { BuildMenuScene(scene, app); });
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
    OpenDialogs([this] { Find<Setting>()->SetActive(true); });
    Capture("pause");
    EXPECT_TRUE(InsideScreen("Setting"));
    // Outside the panel the grey background is dimmed to 30 %.
    ExpectColour({2, 2}, {60, 60, 60}, 4, "dimmed corner");
    // The two points are different spots of the art: the check relies on the panel's body having
    // nearly one colour, within 12 per channel.
    ExpectColour(PointIn("Setting", 0.14f, 0.66f), SpriteColour("panel", 0.5f, 0.5f), 12, "panel body");
    ExpectColour(PointIn("SettingResume", 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, "resume");
}

TEST_P(ScreensPixels, EndDialogsAndTip) {
    struct Dialog {
        const char* name;
        std::function<void()> show;
        const char* button;
    };
    // The show functions run inside OpenDialogs, once the new scene is up, so each Find reaches
    // the dialog of that scene. The game mode is set before the dialog opens.
    const Dialog dialogs[] = {
        {"gameover",
         [this] {
             app.idTypeGame = model::Mode::Timed;
             Find<GameOver>()->SetActive(true, false);
             Find<GameOver>()->SetScore(1234);
         },
         "GameOverReplay"},
        {"saveme", [this] { Find<SaveMe>()->Show(); }, "SaveMeOK"},
        {"tip",
         [this] {
             app.idTypeGame = model::Mode::Bomb;
             Find<TipController>()->SetActive(true);
         },
         "TipClose"},
    };
    for (const Dialog& d : dialogs) {
        OpenDialogs(d.show);
        // With the second already run by OpenDialogs, the dialog has had 2.5 seconds when it is
        // captured.
        Run(1.5);
        Capture(d.name);
        EXPECT_TRUE(InsideScreen(d.button)) << d.name;
        ExpectColour(PointIn(d.button, 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, d.name);
    }
    // The new-best dialog is opened on top of the game-over one, so the share button must be
    // visible over it.
    OpenDialogs([this] {
        Find<GameOver>()->SetActive(true, false);
        Find<HighScore>()->SetActive(true, 4321);
    });
    Run(4.0);
    Capture("newbest");
    EXPECT_TRUE(InsideScreen("HighScoreShare"));
    ExpectColour(PointIn("HighScoreShare", 0.12f, 0.5f), SpriteColour("button_green", 0.12f, 0.5f), 20, "share");
}

// WCAG's relative luminance of an sRGB pixel, and the contrast ratio of two.
double Luminance(const uint8_t* p) {
    // Undoes the sRGB curve, with its straight piece near black. A channel of 60 is 0.235 of full
    // scale but only about 0.045 in linear light.
    auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}
double Contrast(const uint8_t* a, const uint8_t* b) {
    // The lighter one goes on top, so the order of the arguments does not matter. The result runs
    // from 1 for equal luminance to 1.05 / 0.05 = 21 for white on black.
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
        {"pause", [this] { OpenDialogs([this] { Find<Setting>()->SetActive(true); }); }, "SettingResume"},
        {"gameover", [this] { OpenDialogs([this] { Find<GameOver>()->SetActive(true, false); }); }, "GameOverReplay"},
        {"menu",
         [this] {
             engine_->RegisterScene("Menu", [this](tess::Scene& scene) { BuildMenuScene(scene, app); });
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
        // The rest of the case measures around the focused button, so this also shows that the
        // ring is on the expected one.
        EXPECT_EQ(focused->GetNode().name, c.button);
        Capture(std::string("focus_") + c.what);

        // Up from the middle of the button's top edge: the button, the gap, the ring, then the panel or
        // the menu behind it.
        const tess::Rect r = tess::ScreenRectOf(focused->GetNode());
        // The ring's style is in layout units; this factor turns them into window pixels.
        const float scale = tess::CurrentUIScreen(*engine_).scale;
        const tess::FocusRingStyle& style = engine_->renderer().focusRing().style();
        // Distance from the button to the ring's outer side: the gap, then the band with an edge
        // on both sides. A gap of 4, edges of 1 and a band of 3 at scale 0.75 would reach (4 + 2 +
        // 3) * 0.75 = 6.75 pixels.
        const float reach = (style.gap + 2 * style.edge + style.band) * scale;
        const float x = r.x + r.width / 2, top = r.y;
        float ringY = top;
        // Below any luminance, so the first pixel scanned always becomes the starting candidate.
        double brightest = -1;
        for (float y = top - 1; y > top - reach; y -= 1) {
            // The band is found as the brightest pixel of the scan rather than at a computed
            // height. On a tie the pixel nearer the button stays.
            if (Luminance(At({x, y})) > brightest) {
                brightest = Luminance(At({x, y}));
                ringY = y;
            }
        }
        const uint8_t* ring = At({x, ringY});
        // The middle of the gap, away from both the button's border and the ring's inner edge.
        const uint8_t* gap = At({x, top - style.gap * scale / 2});
        // Three pixels beyond the ring, clear of its softened outer side.
        const uint8_t* around = At({x, top - reach - 3});
        const uint8_t* button = At({x, top + r.height * 0.3f});
        EXPECT_GT(top - ringY, style.gap * scale) << "the band sits outside the gap";
        EXPECT_GE(Contrast(ring, around), 4.5) << "ring against what is around it";
        EXPECT_GE(Contrast(ring, gap), 4.5) << "ring against the gap to the button";
        // A lower bar than the two above, because the gap already separates the ring from the
        // button.
        EXPECT_GE(Contrast(ring, button), 1.5) << "ring against the button";
    }
}

// Windows wider than 9:16: the game keeps a 9:16 column in the middle, its HUD inside it, and the
// background covers the whole window at one scale.
class WideWindow : public ScreensPixels {
protected:
    // The 9:16 column as wide as the window is high, centred.
    tess::Rect Column() const {
        // At 1280x720 the column is 405 wide and starts at x = 437.5; at 900x900 it is 506.25 wide
        // and starts at 196.875.
        const float width = h_ * 9.0f / 16.0f;
        return {(w_ - width) / 2, 0, width, static_cast<float>(h_)};
    }
    void ExpectInColumn(const tess::Rect& r, const std::string& what) const {
        const tess::Rect c = Column();
        EXPECT_GE(r.x, c.x - 1) << what;
        EXPECT_LE(r.x + r.width, c.x + c.width + 1) << what;
        EXPECT_GE(r.y, -1) << what;
        // Rejects the empty box that ScreenBox returns for a missing node.
        EXPECT_GT(r.width, 0) << what;
    }
    // The mean colour of a square patch of the capture.
    std::array<int, 3> Patch(tess::Vec2 centre, int half) const {
        // A half of 6 averages 13 by 13 = 169 pixels, which evens out fine detail and filtering in
        // the scaled art.
        std::array<long, 3> sum{0, 0, 0};
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++n) {
                const uint8_t* p = At({centre.x + dx, centre.y + dy});
                for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += p[c];
            }
        return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
    }
    // Beside the column, the window shows the background art scaled by one factor so it covers the
    // window: each patch there has the colour of the same spot of the art.
    void ExpectBackgroundCoversTheWindow(const std::string& what) {
        SDL_Surface* loaded = IMG_Load((WindowEngine::kGenerated / "Sprites/background.png").string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* art = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The larger of the two ratios makes the art cover both directions, with the excess cut
        // off. Art of 720 by 1280 in a 1280x720 window would give max(1.78, 0.56) = 1.78.
        const float k = std::max(static_cast<float>(w_) / art->w, static_cast<float>(h_) / art->h);
        const tess::Rect c = Column();
        int compared = 0;
        for (float fx : {0.25f, 0.75f}) {
            // fx only picks the side; the point is the middle of the strip beside the column. At
            // 1280x720 that is x = 218.75 on the left and 1061.25 on the right.
            const float x = fx < 0.5f ? c.x * 0.5f : c.x + c.width + (w_ - c.x - c.width) * 0.5f;
            for (float fy : {0.15f, 0.5f, 0.85f}) {
                const float y = h_ * fy;
                // The art's texel under this window pixel, the art centred on the window.
                const float u = art->w / 2.0f + (x - w_ / 2.0f) / k, v = art->h / 2.0f + (y - h_ / 2.0f) / k;
                std::array<long, 3> sum{0, 0, 0};
                int n = 0;
                // Six window pixels measured in texels, so both averages cover about the same
                // area: k = 1.78 gives 3. At least 1, so strongly enlarged art still averages a
                // few texels.
                const int reach = std::max(1, static_cast<int>(6 / k));
                for (int dv = -reach; dv <= reach; ++dv)
                    for (int du = -reach; du <= reach; ++du, ++n) {
                        // Keeps the patch within the art where the sample lies close to its
                        // border.
                        const int tu = std::clamp(static_cast<int>(u) + du, 0, art->w - 1);
                        const int tv = std::clamp(static_cast<int>(v) + dv, 0, art->h - 1);
                        const auto* px = static_cast<const uint8_t*>(art->pixels) + tv * art->pitch + tu * 4;
                        for (int ch = 0; ch < 3; ++ch) sum[static_cast<size_t>(ch)] += px[ch];
                    }
                const std::array<int, 3> got = Patch({x, y}, 6);
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(got[static_cast<size_t>(ch)], sum[static_cast<size_t>(ch)] / n, 10)
                        << what << " at " << x << "," << y << " channel " << ch;
                ++compared;
            }
        }
        SDL_FreeSurface(art);
        // Two sides at three heights each.
        EXPECT_EQ(compared, 6);
    }
};

TEST_P(WideWindow, GameHudStaysInTheColumnAndTheBackgroundCoversTheWindow) {
    // The mode is set before the scene is built, because the builder receives app.
    app.Init(model::Mode::Classic);
    engine_->RegisterScene("GamePlay", [this](tess::Scene& scene) { BuildGamePlayScene(scene, app); });
    engine_->LoadScene("GamePlay");
    Run(3.0);
    Capture("game");
    for (const char* name : {"TxtScore", "TxtBest", "BestIcon"}) ExpectInColumn(ScreenBox(name), name);
    // The settings button is a sprite of the world, under the main camera.
    tess::Node* setting = engine_->World().Find("ButtonSetting");
    tess::Camera* cam = tess::Camera::Main(engine_->World());
    ASSERT_TRUE(setting && cam);
    // Projected through the camera, since ScreenRectOf serves the UI nodes and this button is
    // placed in world units.
    const tess::Vec3 p = cam->WorldToScreenPoint(setting->Position());
    // Half the button's side, 0.37 world units, in pixels: 37 at 100 pixels per unit.
    const float half = 0.37f * cam->PixelsPerUnit();
    // The camera's y grows upwards while the window's rectangles grow downwards, hence h_ - p.y.
    ExpectInColumn({p.x - half, h_ - p.y - half, 2 * half, 2 * half}, "ButtonSetting");
    ExpectBackgroundCoversTheWindow("game");
}

TEST_P(WideWindow, MenuBackgroundCoversTheWindowAndItsButtonsStayInTheColumn) {
    engine_->RegisterScene("Menu", [this](tess::Scene& scene) { BuildMenuScene(scene, app); });
    engine_->LoadScene("Menu");
    Run(2.5);
    Capture("menu");
    for (const char* name : {"Button88", "ButtonRank", "ButtonSetting", "Title"}) ExpectInColumn(ScreenBox(name), name);
    ExpectBackgroundCoversTheWindow("menu");
}

// This suite runs only the tests written for WideWindow, not those it could share with
// ScreensPixels.
INSTANTIATE_TEST_SUITE_P(Wide, WideWindow,
                         ::testing::Values(WindowShape{"1280x720", 1280, 720}, WindowShape{"900x900", 900, 900}),
                         [](const auto& info) {
                             // Told apart by the first character alone, "1280x720" against
                             // "900x900". Another shape would need its own name, as test names
                             // must be unique.
                             return std::string(info.param.name[0] == '1' ? "Landscape" : "Square");
                         });

INSTANTIATE_TEST_SUITE_P(Portrait, ScreensPixels,
                         ::testing::Values(WindowShape{"9x16", 540, 960}, WindowShape{"9x21", 540, 1260}),
                         [](const auto& info) {
                             // Compared as strings, by content; comparing two char pointers would
                             // compare addresses.
                             return std::string(info.param.name == std::string("9x16") ? "NineBySixteen"
                                                                                       : "NineByTwentyOne");
                         });

}  // namespace
