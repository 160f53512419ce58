// The engine on the SDL backend: a scene drawn into a real window, and the real-clock loop.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/sdl/SdlLoop.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

const std::filesystem::path kGenerated = TESS_GENERATED_RESOURCES;

// Notes what the loop does to it; quits after `quitAfter` updates, or on its first touch.
class LoopProbe : public Component {
public:
    void Update() override {
        ++updates;
        Input& in = GetEngine().input;
        if (in.touchCount() > 0 && !touched) {
            touched = true;
            // Only the first touch is kept, so a later move cannot overwrite the position a test
            // compares.
            touch = in.GetTouch().position;
            GetEngine().Quit();
        }
        // The limit is compared with the total count, so a test sets it relative to `updates`: at
        // 1, adding 5 stops at 6. Zero turns the limit off.
        if (quitAfter > 0 && updates >= quitAfter) GetEngine().Quit();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    int quitAfter = 0;
    int updates = 0;
    bool touched = false;
    Vec2 touch;
    // A list rather than a flag, so that a pause reported twice, or in the wrong order, shows.
    std::vector<bool> pauses;
};

class SdlEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlWindowOptions options;
        options.software = true;  // exact pixels under Xvfb
        options.vsync = false;
        std::string error;
        window_ = SdlWindow::Open(options, &error);
        // A fatal failure here skips the test body, but TearDown still runs, with the engine
        // pointer still null.
        ASSERT_TRUE(window_) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window-shown events of the set-up

        EngineServices s;
        auto render = std::make_unique<SdlRenderBackend>(*window_);
        // Taken before the move: the engine ends up owning the backend, and this pointer is good
        // only until the engine is reset.
        render_ = render.get();
        s.render = std::move(render);
        s.audio = std::make_unique<NullAudioBackend>();
        s.http = std::make_unique<FakeHttpClient>();
        s.platform = std::make_unique<RecordingPlatform>();
        s.resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{kGenerated});
        // Saved data and preferences go to the temporary directory, so no test sees what another
        // stored.
        s.paths = std::make_unique<Paths>(Paths::FromValues({}, dir_ / "data"));
        s.prefs = std::make_unique<PrefStore>(dir_ / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<PrefStore>(dir_ / "data" / "system-prefs.json");
        s.settings = std::make_unique<Settings>();
        engine_ = std::make_unique<Engine>(std::move(s), Time::Mode::Real, 7);
        engine_->time.targetFrameRate = 0;  // no pacing: these tests should not wait on the clock
    }
    void TearDown() override {
        // The engine goes first, because its render backend was built on a reference to the
        // window.
        engine_.reset();
        window_.reset();
    }

    // A camera and, when given, a probe; then the scene is loaded and one frame starts it.
    LoopProbe* LoadProbeScene() {
        LoopProbe* probe = nullptr;
        // The builder writes to a local variable through a reference, so this scene may be loaded
        // only while this method is running.
        engine_->RegisterScene("Probe", [&probe](Scene& scene) {
            Node& cam = scene.CreateNode("Main Camera");
            cam.tag = "MainCamera";
            cam.localPosition = {0, 0, -10};
            cam.AddComponent<Camera>();
            probe = &scene.CreateNode("Probe").AddComponent<LoopProbe>();
        });
        engine_->LoadScene("Probe");
        engine_->Frame(1.0 / 60);
        // Null when the builder did not run, which is why callers assert it. The scene owns the
        // component, so the pointer must not be used after the engine is reset.
        return probe;
    }

    // Declared first, so destroyed last: the directory outlives the engine whose stores point into
    // it.
    testing::TempDir dir_{"tess-sdl-engine"};
    std::unique_ptr<SdlWindow> window_;
    SdlRenderBackend* render_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SdlEngineTest, DrawsAJewelOverTheCameraBackground) {
    const std::filesystem::path jewel = kGenerated / "Sprites/jewel_3.png";
    if (!std::filesystem::exists(jewel)) GTEST_SKIP() << "no generated art at " << jewel;
    SDL_Surface* loaded = IMG_Load(jewel.string().c_str());
    ASSERT_TRUE(loaded);
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, so the first
    // three can be read as they stand.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(surface);
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
    const auto* mid =
        static_cast<const uint8_t*>(surface->pixels) + (surface->h / 2) * surface->pitch + (surface->w / 2) * 4;
    // Copied out now, since `mid` points into pixels that the next line frees.
    const int want[3] = {mid[0], mid[1], mid[2]};
    SDL_FreeSurface(surface);

    engine_->RegisterScene("Jewel", [](Scene& scene) {
        Node& cam = scene.CreateNode("Main Camera");
        cam.tag = "MainCamera";
        cam.localPosition = {0, 0, -10};
        auto& camera = cam.AddComponent<Camera>();
        camera.backgroundColor = Color::FromBytes(24, 14, 48);
        Node& tile = scene.CreateNode("Tile");
        tile.localScale = {2, 2, 1};
        tile.AddComponent<SpriteRenderer>().sprite = scene.GetEngine().sprites().Get("jewel_3");
    });
    ASSERT_TRUE(engine_->LoadScene("Jewel"));
    engine_->Frame(1.0 / 60);
    engine_->Frame(1.0 / 60);

    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(render_->CaptureRGB(rgb, w, h));
    // Rows are packed at three bytes a pixel: in a capture 720 wide, pixel (2, 2) starts at byte
    // (2 * 720 + 2) * 3 = 4326.
    auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; };
    const uint8_t* centre = at(w / 2, h / 2);
    // The sprite is drawn scaled, so its centre gets a wider tolerance than the flat background in
    // the corner.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(centre[c], want[c], 12) << "channel " << c;
    const uint8_t* corner = at(2, 2);
    EXPECT_NEAR(corner[0], 24, 2);
    EXPECT_NEAR(corner[1], 14, 2);
    EXPECT_NEAR(corner[2], 48, 2);
    EXPECT_GE(render_->DrawCallsLastFrame(), 1);
}

TEST_F(SdlEngineTest, LoopRunsFramesUntilTheGameQuits) {
    LoopProbe* probe = LoadProbeScene();
    ASSERT_TRUE(probe);
    probe->quitAfter = probe->updates + 5;
    EXPECT_EQ(RunSdlLoop(*engine_, *window_), 0);
    // Equality also shows that no further update runs once the game has asked to quit.
    EXPECT_EQ(probe->updates, probe->quitAfter);
    // A quit from inside the game is not reported as a pause, unlike a closed window.
    EXPECT_TRUE(probe->pauses.empty());
}

TEST_F(SdlEngineTest, ClosingTheWindowPausesTheGameThenQuits) {
    LoopProbe* probe = LoadProbeScene();
    ASSERT_TRUE(probe);
    const int before = probe->updates;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before the loop starts, so the loop finds it before its first frame.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(RunSdlLoop(*engine_, *window_), 0);
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_EQ(probe->updates, before);  // no frame runs after the close
}

TEST_F(SdlEngineTest, BackgroundAndForegroundReachTheGameOnce) {
    LoopProbe* probe = LoadProbeScene();
    ASSERT_TRUE(probe);
    probe->quitAfter = probe->updates + 3;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->window());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    // A second sign of the same change, as minimising already means background: the two together
    // must give one pause.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    // SDL copies an event when it is pushed, so `e` can be changed and used again.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    EXPECT_EQ(RunSdlLoop(*engine_, *window_), 0);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(SdlEngineTest, AMouseClickIsTouchZeroFromTheBottomLeft) {
    LoopProbe* probe = LoadProbeScene();
    ASSERT_TRUE(probe);
    probe->quitAfter = probe->updates + 30;  // a bound, should the click be lost
    const WindowSize points = window_->PointSize();
    const WindowSize pixels = window_->DrawableSize();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window_->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(RunSdlLoop(*engine_, *window_), 0);
    ASSERT_TRUE(probe->touched);
    // Mouse events come in window points but touches are in pixels: at two pixels a point, the
    // click at (100, 50) becomes x = 200 and y = height - 100.
    const float scale = static_cast<float>(pixels.width) / points.width;
    EXPECT_FLOAT_EQ(probe->touch.x, 100 * scale);
    EXPECT_FLOAT_EQ(probe->touch.y, pixels.height - 50 * scale);
}

}  // namespace
}  // namespace tess
