#include "Scenes/SceneRegistry.h"

#include "Scenes/GamePlayScene.h"
#include "Scenes/LoadingScene.h"
#include "Scripts/board/Data.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"

void RegisterGameScenes(tess::Engine& engine, const LaunchOptions&) {
    Data::ApplySettings(engine.settings());
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("GamePlay", BuildGamePlayScene);
}

std::string StartSceneName(tess::Engine&, const LaunchOptions&) { return "Loading"; }
