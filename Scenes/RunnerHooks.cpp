// The runner's game-side dump members and steps.
#include "Scenes/SceneRegistry.h"
#include "Scripts/board/Data.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/scene/Engine.h"

namespace {
// Each key repeats the name of its Data field. Scenarios that read the dump depend on these
// strings, so renaming a field should leave its key alone or change its readers too.
nlohmann::json DumpData() {
    return {
        {"isPauseGame", Data::isPauseGame},
        {"isGameOver", Data::isGameOver},
        {"isPlayEffect", Data::isPlayEffect},
        {"idPopup", Data::idPopup},
        {"isSound", Data::isSound},
        {"isMusic", Data::isMusic},
        {"DISTANCE_BLOCK", Data::DISTANCE_BLOCK},
        {"B_LEFT", Data::B_LEFT},
        {"B_BOT", Data::B_BOT},
        {"MATRIX_N", Data::MATRIX_N},
        {"SCALE_BOT", Data::SCALE_BOT},
        {"KEY_GAME_DATA", Data::KEY_GAME_DATA},
        {"KEY_BEST_SCORE", Data::KEY_BEST_SCORE},
        {"NAME_GAME", Data::NAME_GAME},
        {"POS_BLOCK_BOT", Data::POS_BLOCK_BOT},
        {"idTypeGame", Data::idTypeGame},
        {"namePlayer", Data::namePlayer},
        {"countView", Data::countView},
        {"isHaveRocketFly", Data::isHaveRocketFly},
        {"countHelp", Data::countHelp},
        {"scaleBlockTypeGame", Data::scaleBlockTypeGame},
        {"isTipBoomb", Data::isTipBoomb},
        {"isTipTime", Data::isTipTime},
        {"isShowInterstitial", Data::isShowInterstitial},
        {"isViewVideo", Data::isViewVideo},
        {"isAllowShowVideo", Data::isAllowShowVideo},
    };
}
}  // namespace

// The load handler keeps a reference to the engine, which must therefore outlive the runner's use
// of it.
void RegisterRunnerHooks(tess::ScenarioRunner& runner, tess::Engine& engine) {
    // The function itself is registered, not its result, so a dump shows the values at the moment
    // it is taken.
    runner.RegisterDumpSection("Data", DumpData);
    // The menu's way into a game: the mode is set up, then the scene loads.
    runner.SetLoadHandler([&engine](const std::string& scene, std::optional<int> mode) -> std::optional<std::string> {
        // Checked before anything is written, so an unknown name returns its error text and leaves
        // Data untouched. An empty result means the load was accepted.
        if (!engine.HasScene(scene)) return "unknown scene: " + scene;
        if (mode) {
            // Init takes no argument, so the mode has to be stored first. Without a mode, Data
            // keeps what it held.
            Data::idTypeGame = *mode;
            Data::Init();
        }
        engine.LoadScene(scene);
        return std::nullopt;
    });
}
