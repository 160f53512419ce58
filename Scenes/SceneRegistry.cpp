#include "Scenes/SceneRegistry.h"

#include "Scenes/GamePlayScene.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/MenuScene.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/DailyGame.h"
#include "Scripts/flow/Recovery.h"
#include "engine/io/Settings.h"
#include "engine/scene/Engine.h"
#include "services/consent/ConsentInformation.h"

void RegisterGameScenes(tess::Engine& engine, const LaunchOptions& launch, AppContext& app) {
    app.ApplySettings(engine.settings());
    RecoverFinishedGames(engine);
    // A start straight into a mode that still needs the player's consent goes through the start-up
    // scene, which then opens that mode's game instead of the menu.
    const std::string after = launch.mode || launch.daily ? "GamePlay" : "";
    engine.RegisterScene("Loading", [after, &app](tess::Scene& scene) { BuildLoadingScene(scene, app, after); });
    engine.RegisterScene("Menu", [&app](tess::Scene& scene) { BuildMenuScene(scene, app); });
    engine.RegisterScene("GamePlay", [&app](tess::Scene& scene) { BuildGamePlayScene(scene, app); });
}

// --mode opens that mode's game at once once the player has given consent, else after the consent
// panel; without it, the start-up scene goes on to the configured start scene (the menu).
std::string StartSceneName(tess::Engine& engine, const LaunchOptions& launch, AppContext& app) {
    if ((!launch.mode && !launch.daily) || !engine.HasScene("GamePlay")) return "Loading";
    // What the menu does on the way in: the stored settings and tutorial step, then the mode.
    app.InitStatic(engine);
    if (launch.daily)
        DailyGame::SetUp(app, *launch.daily);
    else
        app.Init(*launch.mode);
    return tess::consent::ConsentGiven(engine.systemPrefs()) ? "GamePlay" : "Loading";
}
