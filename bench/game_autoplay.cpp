// Whole games played headless by the built-in player, every effect running on the manual clock at
// 60 frames per virtual second: prints virtual seconds per wall second (one core) and the resident
// memory after 100, 500 and 1,000 games, which must not grow with the number of games.
//   game_autoplay [games=1000] [mode=8]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "app/runner/AutoPlayer.h"
#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"

// Builds one engine on null backends, then plays the requested games through it one after another.
// Each game resets the app state, loads the game scene, runs the opening, hands control to the
// greedy player and runs on past the end. The same engine, app context and scenario runner serve
// all the games, so anything a game leaves behind shows up in the later memory figures. Piece and
// frame totals also run across games, which makes each printed row cumulative.
int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int mode = argc > 2 ? std::atoi(argv[2]) : 8;
    tess::Log::SetQuiet(true);
    // Declared before the engine, so it is destroyed after it: the preference files live in this
    // folder.
    const tess::testing::TempDir dir{"tess-autoplay"};

    auto screen = std::make_unique<tess::NullRenderBackend>(720, 1280);
    // Taken before the move below hands the backend over; the runner still needs it.
    tess::NullRenderBackend& screenRef = *screen;
    tess::EngineServices s;
    s.render = std::move(screen);
    s.audio = std::make_unique<tess::NullAudioBackend>();
    s.http = std::make_unique<tess::FakeHttpClient>();
    s.platform = std::make_unique<tess::RecordingPlatform>();
    s.resources = std::make_unique<tess::Resources>(
        std::vector<std::filesystem::path>{TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES});
    s.paths = std::make_unique<tess::Paths>(tess::Paths::FromValues({}, dir.Path()));
    s.prefs = std::make_unique<tess::PrefStore>(dir / "prefs.json");
    s.systemPrefs = std::make_unique<tess::PrefStore>(dir / "system-prefs.json");
    s.settings = std::make_unique<tess::Settings>();
    s.settings->LoadLayers({std::filesystem::path(TESS_SOURCE_RESOURCES) / "settings.json"});
    s.settings->Set("adNetwork", "none");  // a jam ends the game
    // Must outlive the engine, hence declared first.
    AppContext app;
    tess::Engine engine(std::move(s), tess::Time::Mode::Manual, 1);
    engine.drawFrames = false;
    tess::ScenarioRunner runner(engine, screenRef);
    RegisterGameScenes(engine, LaunchOptions{}, app);
    // Has to be stored before InitStatic, which reads it.
    engine.prefs().SetInt(Data::KEY_HELP, 4);

    long frames = 0;
    long pieces = 0;
    // Starts after the setup, so building the engine is not in the wall time.
    const auto start = std::chrono::steady_clock::now();
    const double fps = 1.0 / engine.time.fixedStep;
    for (int g = 1; g <= games; ++g) {
        app.InitStatic(engine);
        // An unknown mode id falls back to Classic.
        app.Init(model::ModeFromId(mode).value_or(model::Mode::Classic));
        engine.LoadScene("GamePlay");
        const double before = engine.time.realtimeSinceStartup();
        runner.RunSeconds(3);
        pieces += AutoPlayer::Play(runner, engine, app, 1000000, AutoPlayer::Player::Greedy);
        runner.RunSeconds(3.2);  // the game-over sequence to its dialog
        // Rounds away floating-point drift: 6.2 virtual seconds at 60 fps count as 372 frames.
        frames += std::lround((engine.time.realtimeSinceStartup() - before) * fps);
        (void)tess::Log::TakeCaptured();
        (void)engine.audio().TakePlayed();
        // The last game gets a row too: 250 games print rows at 100 and 250. Captured logs and
        // played sounds are taken out first, so they don't pile up in the memory figures.
        if (g == 100 || g == 500 || g == 1000 || g == games) {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf(
                "games %5d  pieces %7ld  virtual %9.0f s  wall %7.2f s  virtual/wall %7.0f  RSS %ld kB  peak %ld kB\n",
                g, pieces, frames / fps, wall, frames / fps / wall, StatusKb("VmRSS"), StatusKb("VmHWM"));
            std::fflush(stdout);
        }
    }
    return 0;
}
