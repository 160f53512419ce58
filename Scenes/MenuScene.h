#pragma once
class AppContext;

namespace tess {
class Scene;
}

// The main menu "Menu": background, top and bottom bars, title, mascot, the four mode buttons, the
// leaderboard, rate, share and settings buttons, the settings panel, the leaderboard screen and the
// curtain for the fade into the game.
void BuildMenuScene(tess::Scene& scene, AppContext& app);
