// The window as the desktop sees it: the remembered size and place, desktop fullscreen and back, and the
// loop keeping the placement in the preferences. Runs under Xvfb (no window manager: places are exact).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlLoop.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

std::unique_ptr<SdlWindow> OpenWindow(SdlWindowOptions options) {
    options.software = true;
    options.vsync = false;
    std::string error;
    auto window = SdlWindow::Open(options, &error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Takes in what the X server answered to the window's requests (SDL waits for those answers itself).
void Settle() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlWindowPlacement, OpensWhereItWasAndComesBackFromFullscreenThere) {
    SdlWindowOptions options;
    options.remembered = {600, 500, 100, 50, false};
    auto window = OpenWindow(options);
    ASSERT_TRUE(window);
    Settle();
    EXPECT_EQ(window->PointSize().width, 600);
    EXPECT_EQ(window->PointSize().height, 500);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->window(), &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(window->Fullscreen());

    window->SetFullscreen(true);
    Settle();
    EXPECT_TRUE(window->Fullscreen());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->window()), &display), 0);
    EXPECT_EQ(window->DrawableSize().width, display.w);  // drawn at the screen's own pixels
    EXPECT_EQ(window->DrawableSize().height, display.h);
    const WindowPlacement kept = window->Placement();
    EXPECT_EQ(kept.width, 600);  // the windowed size, not the fullscreen one
    EXPECT_EQ(kept.height, 500);
    EXPECT_EQ(kept.x, 100);
    EXPECT_TRUE(kept.fullscreen);

    window->SetFullscreen(false);
    Settle();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(window->PointSize().width, 600);
    EXPECT_EQ(window->PointSize().height, 500);
}

TEST(SdlWindowPlacement, ASizeOnTheCommandLineOpensWindowedAtThatSize) {
    SdlWindowOptions options;
    options.width = 300;
    options.height = 400;
    options.remembered = {600, 500, 100, 50, true};
    auto window = OpenWindow(options);
    ASSERT_TRUE(window);
    Settle();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(window->PointSize().width, 300);
    EXPECT_EQ(window->PointSize().height, 400);
}

// F11 through the loop: the engine toggles the platform's fullscreen, and the loop writes the new state
// and the windowed size to the preferences at once, and again when the window closes.
TEST(SdlWindowPlacement, TheLoopKeepsThePlacementInThePreferences) {
    const testing::TempDir dir("tess-sdl-window");
    SdlWindowOptions options;
    options.width = 360;
    options.height = 640;
    auto window = OpenWindow(options);
    ASSERT_TRUE(window);
    Settle();
    {
        EngineServices s;
        s.render = std::make_unique<SdlRenderBackend>(*window);
        s.audio = std::make_unique<NullAudioBackend>();
        s.http = std::make_unique<FakeHttpClient>();
        s.platform = std::make_unique<SdlPlatform>(window.get());
        s.resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir / "res"});
        s.paths = std::make_unique<Paths>(Paths::FromValues({}, dir / "data"));
        s.prefs = std::make_unique<PrefStore>(dir / "data" / "prefs.json");
        s.systemPrefs = std::make_unique<PrefStore>(dir / "data" / "system-prefs.json");
        s.settings = std::make_unique<Settings>();
        Engine engine(std::move(s), Time::Mode::Real, 1);
        engine.time.targetFrameRate = 0;
        engine.RegisterScene("Empty", [](Scene&) {});
        engine.LoadScene("Empty");
        engine.Frame(1.0 / 60);

        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = SDL_GetWindowID(window->window());
        key.key.keysym.sym = SDLK_F11;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
        int frames = 0;
        bool savedBeforeClose = false;
        engine.afterFrame = [&] {
            if (++frames == 5) {
                PrefStore onDisk(dir / "data" / "prefs.json");
                savedBeforeClose = onDisk.Load() && onDisk.GetBool(KEY_WINDOW_FULLSCREEN, false);
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            if (frames > 200) engine.Quit();  // a bound, should the quit be lost
        };
        EXPECT_EQ(RunSdlLoop(engine, *window), 0);
        EXPECT_TRUE(window->Fullscreen());
        EXPECT_TRUE(savedBeforeClose);
    }
    PrefStore onDisk(dir / "data" / "prefs.json");
    ASSERT_TRUE(onDisk.Load());
    const WindowPlacement p = LoadPlacement(onDisk);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_EQ(p.width, 360);
    EXPECT_EQ(p.height, 640);
    window.reset();
}

}  // namespace
}  // namespace tess
