#pragma once
#include <string>

class AppContext;

namespace tess {
class Scene;
}

// The start-up scene: the game's name over its background, the start-up controller and its consent
// panel; it opens nextScene, or when that is empty the scene the setting "startScene" names (the menu
// by default).
void BuildLoadingScene(tess::Scene& scene, AppContext& app, const std::string& nextScene = "");
