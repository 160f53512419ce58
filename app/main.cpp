// Tessaroo: picks the window or the headless runner, builds the engine and runs it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "Scenes/SceneRegistry.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/progress/Replay.h"
#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/runner/RunnerHooks.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlClipDecoder.h"
#include "engine/sdl/SdlLoop.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace {
// --daily: the day given, else today (UTC).
std::optional<model::DailyDate> DailyOf(const Options& options) {
    // A bare --daily leaves a default-made date in options.daily, which is not the day to play;
    // dailyDateGiven tells the two cases apart.
    if (!options.daily) return std::nullopt;
    return options.dailyDateGiven ? *options.daily : DailyGame::Today();
}
}  // namespace

namespace {

constexpr const char* kHeadlessHint =
    "run the headless runner instead: tessaroo --headless --script FILE (see README.md)";

// Wires the engine to a null screen of 720 by 1280, null sound and a recording platform, though
// web requests still get the curl client. The script runner's result becomes the exit code.
int RunHeadless(const Options& options, const tess::ResourceLocation& resources) {
    auto screen = std::make_unique<tess::NullRenderBackend>(720, 1280);
    // Taken before the backend moves into the services, since the runner needs it later. Moving
    // the unique_ptr leaves the object where it is, so the reference holds.
    tess::NullRenderBackend& screenRef = *screen;
    tess::EngineServices s;
    s.render = std::move(screen);
    s.audio = std::make_unique<tess::NullAudioBackend>();
    s.http = std::make_unique<tess::CurlHttpClient>();
    s.platform = std::make_unique<tess::RecordingPlatform>();
    AddStandardServices(s, options, resources);
    // The context outlives the engine: the scenes' components hold it until the engine frees them.
    AppContext app;
    // Without --seed the seed is 1 rather than the clock, so repeated runs of a script start from
    // the same one.
    tess::Engine engine(std::move(s), tess::Time::Mode::Manual, options.seed.value_or(1));
    engine.drawFrames = false;
    tess::ScenarioRunner runner(engine, screenRef);
    const LaunchOptions launch{options.mode, DailyOf(options), options.replay};
    // Scenes and hooks are registered before loading, because LoadScene is given just a name.
    RegisterGameScenes(engine, launch, app);
    RegisterRunnerHooks(runner, engine, app);
    engine.LoadScene(StartSceneName(engine, launch, app));
    // The seed is passed on as an optional, so the runner can tell a given seed from none.
    return tess::RunHeadlessMain(engine, screenRef, runner, options.script, options.seed);
}

// One non-empty variable of the three is enough; an empty one counts as unset. SDL_VIDEODRIVER is
// included so that a driver chosen by hand, such as dummy, gets through without a desktop session.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (driver && *driver);
}

// The file-side services come first here, because the window's remembered placement is read from
// the preferences. The drawing and platform backends follow, since they are built on the open
// window. Without a display or a window it returns 1 and points to the headless runner.
int RunWindowed(const Options& options, const tess::ResourceLocation& resources,
                std::chrono::steady_clock::time_point started) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "Tessaroo needs a display and none was found (DISPLAY and WAYLAND_DISPLAY are unset); %s\n",
                     kHeadlessHint);
        return 1;
    }
    tess::EngineServices s;
    AddStandardServices(s, options, resources);
    std::string error;
    tess::SdlWindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.remembered = tess::LoadPlacement(*s.prefs);
    windowOptions.appId = TESS_APP_ID;
    auto window = tess::SdlWindow::Open(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr, "Tessaroo could not open a window (%s); %s\n", error.c_str(), kHeadlessHint);
        return 1;
    }
    // A missing icon is no error: the window then keeps its default one.
    if (auto icon = s.resources->Find("Icons/64", {".png"})) window->SetIcon(icon->string());
    s.render = std::make_unique<tess::SdlRenderBackend>(*window);
    s.audio = tess::OpenSdlAudioOrNull();
    s.http = std::make_unique<tess::CurlHttpClient>();
    s.platform = std::make_unique<tess::SdlPlatform>(window.get());
    s.clips = std::make_unique<tess::SdlClipDecoder>();
    AppContext app;
    // The window and app are declared earlier, so the engine and the backends it owns are
    // destroyed before them. Without --seed the current time in seconds is the seed.
    tess::Engine engine(std::move(s), tess::Time::Mode::Real,
                        options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
    const LaunchOptions launch{options.mode, DailyOf(options), options.replay};
    RegisterGameScenes(engine, launch, app);
    engine.LoadScene(StartSceneName(engine, launch, app));
    const std::optional<std::string> screenshot = options.screenshot;
    const double after = options.screenshotAfter;
    // Called after each frame; mutable because firstFrame is state kept inside the lambda. The
    // engine is captured by reference, which holds because the callback belongs to that same
    // engine.
    engine.afterFrame = [&engine, screenshot, after, started, firstFrame = true]() mutable {
        if (firstFrame) {
            firstFrame = false;
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            tess::Log::Info("first frame presented " + std::to_string(static_cast<int>(ms)) + " ms after start");
        }
        // A look at the window without a desktop: capture after a while of play, then quit.
        if (!screenshot || engine.time.realtimeSinceStartup() < after || engine.QuitRequested()) return;
        // Reached once the startup clock has passed the chosen delay. The QuitRequested test above
        // keeps a later frame from capturing again after Quit.
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        if (engine.render().CaptureRGB(rgb, w, h) && tess::WritePngRGB(*screenshot, rgb, w, h))
            tess::Log::Info("screenshot written: " + *screenshot);
        // Runs whether or not the capture and the write succeeded, so a failed screenshot still
        // ends the program, just without the log line.
        engine.Quit();
    };
    return tess::RunSdlLoop(engine, *window);
}

}  // namespace

// Returns 2 for a bad command line or an unreadable replay, 1 when the resources are not found,
// and otherwise what the chosen runner returns. Errors are checked before help, so "--help
// --bogus" prints the error and returns 2.
int main(int argc, char** argv) {
    // Taken before anything else so that the logged first-frame time also covers option parsing,
    // the resource search and scene loading.
    const auto started = std::chrono::steady_clock::now();
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tessaroo: %s\n%s", options.error.c_str(), UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    // A replay that cannot be read at all is a bad argument; one that reads but does not hold opens
    // in the viewer with its message.
    if (options.replay && !tess::ReadTextFile(*options.replay, progress::kMaxReplayBytes)) {
        std::fprintf(stderr, "tessaroo: cannot read the replay %s\n", options.replay->c_str());
        return 2;
    }
    // The program's own path helps to find the folder beside it; a plain name is passed when argc
    // is 0.
    const tess::ResourceLocation resources = LocateGameResources(options, argc > 0 ? argv[0] : "tessaroo");
    if (!resources.ok()) {
        std::fprintf(stderr, "tessaroo: %s\n", resources.error.c_str());
        return 1;
    }
    // Just the windowed run gets the start time, as the headless one logs no first frame here.
    return options.headless ? RunHeadless(options, resources) : RunWindowed(options, resources, started);
}
