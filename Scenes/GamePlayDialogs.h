#pragma once
class AppContext;
struct GameParts;

namespace tess {
class Node;
class Scene;
}  // namespace tess

// The game scene's dialogs under its UI canvas, back to front: the mode tip, the pause panel, the
// continuation offer, the game-over and new-best dialogs and the leaderboard screen; they go into
// `parts`.
void AddGameDialogs(tess::Scene& scene, tess::Node& canvas, AppContext& app, GameParts& parts);
