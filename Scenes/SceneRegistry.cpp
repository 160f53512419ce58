#include "Scenes/SceneRegistry.h"

#include "Scenes/GamePlayScene.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/MenuScene.h"
#include "Scripts/board/Data.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"

void RegisterGameScenes(tess::Engine& engine, const LaunchOptions&) {
    Data::ApplySettings(engine.settings());
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
}

// --mode opens that mode's game at once; otherwise the start-up scene, which goes on to the configured
// start scene (the menu).
std::string StartSceneName(tess::Engine& engine, const LaunchOptions& launch) {
    if (!launch.mode || !engine.HasScene("GamePlay")) return "Loading";
    // What the menu does on the way in: the stored settings and tutorial step, then the mode.
    Data::InitStatic();
    Data::idTypeGame = launch.mode.value_or(8);
    Data::Init();
    return "GamePlay";
}
