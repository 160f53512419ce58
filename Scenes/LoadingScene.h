#pragma once
namespace tess {
class Scene;
}

// The start-up scene: the game's name over its background.
void BuildLoadingScene(tess::Scene& scene);
