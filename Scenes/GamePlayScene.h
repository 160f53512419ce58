#pragma once
class AppContext;

namespace tess {
class Scene;
}

// The game screen "GamePlay": camera, board, tray, score display, settings button, decorated bars,
// the opening curtain, the tutorial hand, the pools and the controller with its references.
void BuildGamePlayScene(tess::Scene& scene, AppContext& app);

// How much larger than at 9:16 the tray's pieces rest in a window of that size: a wider window has
// room beside the game column, so they grow with its width, up to what the slots hold (1.3: the
// tallest piece then fills its slot's height). 1 at 9:16 and taller. The scene follows resizes.
float TrayZoom(int screenWidth, int screenHeight);
