#pragma once
namespace tess {
class Scene;
}

// The game screen "GamePlay": camera, board, tray, score display, settings button, decorated bars,
// the opening curtain, the tutorial hand, the pools and the controller with its references.
void BuildGamePlayScene(tess::Scene& scene);
