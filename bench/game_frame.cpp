// One frame of the game screen: input, updates, timers, tweens, skeletons and the draw list, with a
// drawing backend that draws nothing, so the figure is the game's own work per frame. The board is a
// saved game half full (no line complete) with three pieces in the tray; "held" keeps a piece
// picked up over the board, so the placement preview runs every frame. The goal is <= 0.3 ms.
// BM_StoreAfterPiece is the store that follows every placed piece on the same board: the record,
// its JSON and the preferences file replaced atomically (temporary file, fsync, rename, fsync of the
// folder) in a folder under the system's temporary directory.
//   game_frame [benchmark flags]   (build the "assets" target first: the board needs its sprites)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/Manager.h"
#include "common/TempDir.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/headless/NullRenderBackend.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"

namespace {

// The top half of the board filled, one gap per row on a diagonal so no line is complete; the bottom
// half is free, so the tray's pieces fit and the game goes on.
GameData HalfFullGame(int n) {
    GameData g;
    g.score = 1234;
    g.countStep = 20;
    for (int i = 0; i < n / 2; ++i)
        for (int j = 0; j < n; ++j)
            if (j != i) g.cells.emplace_back(i, j, (i + j) % 6, 1, 0, 0);
    g.blocks = {{0, 0, 1}, {5, 1, 2}, {9, 2, 3}};
    return g;
}

struct GameScreen {
    tess::testing::TempDir dir{"tess-frame"};
    tess::NullRenderBackend* screen = nullptr;
    AppContext app;  // outlives the engine
    std::unique_ptr<tess::Engine> engine;
    std::unique_ptr<tess::ScenarioRunner> runner;

    explicit GameScreen(int mode) {
        tess::HeadlessServices h =
            tess::MakeHeadlessServices({TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES}, dir.Path());
        screen = h.screen;
        tess::EngineServices& s = h.services;
        s.settings->LoadLayers({std::filesystem::path(TESS_SOURCE_RESOURCES) / "settings.json"});
        s.settings->Set("adNetwork", "none");
        engine = std::make_unique<tess::Engine>(std::move(s), tess::Time::Mode::Manual, 1);
        engine->drawFrames = true;
        runner = std::make_unique<tess::ScenarioRunner>(*engine, *screen);
        RegisterGameScenes(*engine, LaunchOptions{}, app);

        engine->prefs().SetInt(Data::KEY_HELP, 4);  // the tutorial is done; read by InitStatic
        app.InitStatic(*engine);
        app.Init(model::ModeFromId(mode).value_or(model::Mode::Classic));
        engine->prefs().SetString(app.KEY_GAME_DATA, HalfFullGame(app.layout.MATRIX_N).ToJson());
        engine->LoadScene("GamePlay");
        runner->RunSeconds(4);  // the opening, the saved board and the tray sliding in
    }
    ~GameScreen() {
        runner.reset();
        engine.reset();
    }

    int Filled() const {
        const Manager* game = app.game.get();
        const Cells* cells = game ? game->parts.cells.get() : nullptr;
        int k = 0;
        if (cells)
            for (int i = 0; i < cells->Size(); ++i)
                for (int j = 0; j < cells->Size(); ++j) k += cells->IsActiveCell(i, j) ? 1 : 0;
        return k;
    }
    int TrayPieces() const {
        int k = 0;
        if (const Manager* game = app.game.get())
            for (const auto& r : game->blocks) k += r ? 1 : 0;
        return k;
    }
    // The placement preview's ghost tiles on show.
    int Ghosts() const {
        const Manager* game = app.game.get();
        const PoolsCellShadow* shadows = game ? game->parts.shadows.get() : nullptr;
        return shadows ? static_cast<int>(shadows->pooledObjectsSuggest.size()) : 0;
    }
    // Picks up the first tray piece and holds it over the free lower half of the board.
    bool HoldPiece() {
        Manager* game = app.game.get();
        if (!game) return false;
        for (const auto& r : game->blocks) {
            Block* b = r.get();
            if (!b) continue;
            tess::Ref<Block> piece(b);
            const tess::Vec3 p = b->GetNode().Position();
            tess::Vec2 finger{p.x, p.y};
            runner->TouchDown(finger);
            runner->RunFrames(10);
            // Moves the finger so the piece's anchor tile sits over a free cell in the lower half.
            const tess::Vec3 target = app.layout.MatrixToPos(app.layout.MATRIX_N - 3, 2);
            for (int k = 0; k < 2 && piece; ++k) {
                const tess::Vec3 anchor = piece->trans[0]->Position();
                finger = {finger.x + target.x - anchor.x, finger.y + target.y - anchor.y};
                runner->TouchMove(finger);
                runner->RunFrames(5);
            }
            return Ghosts() > 0;
        }
        return false;
    }
};

void BM_GameFrame(benchmark::State& state) {
    tess::Log::SetQuiet(true);
    const int mode = static_cast<int>(state.range(0));
    const bool held = state.range(1) != 0;
    GameScreen game(mode);
    if (game.Filled() == 0 || game.TrayPieces() != 3) {
        state.SkipWithError("the saved game did not load");
        return;
    }
    if (held && !game.HoldPiece()) {
        state.SkipWithError("no piece held over a free place");
        return;
    }
    const double dt = 1.0 / 60;
    game.engine->Frame(dt);
    if (game.screen->DrawCallsLastFrame() < game.Filled()) {
        // Without the generated sprites nothing on the board draws and the figure means little.
        state.SkipWithError("the board draws no sprites: build the 'assets' target first");
        return;
    }
    for (auto _ : state) game.engine->Frame(dt);
    state.counters["filled"] = game.Filled();
    state.counters["quads"] = game.screen->DrawCallsLastFrame();
    state.counters["ghosts"] = game.Ghosts();
    (void)tess::Log::TakeCaptured();
}

// The score changes between stores, as it does after a placed piece, so each one writes the file.
void BM_StoreAfterPiece(benchmark::State& state) {
    tess::Log::SetQuiet(true);
    GameScreen game(static_cast<int>(state.range(0)));
    Manager* manager = game.app.game.get();
    if (!manager || game.Filled() == 0) {
        state.SkipWithError("the saved game did not load");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        manager->score += (++step % 2) ? 1 : -1;
        manager->SaveGameData();
    }
    const auto size = std::filesystem::file_size(game.engine->prefs().File());
    state.counters["file_bytes"] = static_cast<double>(size);
    (void)tess::Log::TakeCaptured();
}

}  // namespace

BENCHMARK(BM_StoreAfterPiece)
    ->ArgNames({"mode"})
    ->Arg(8)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_GameFrame)
    ->ArgNames({"mode", "held"})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
