#pragma once
// The persistent object that carries the leaderboard client and sharing, made once per run.
class AppContext;

namespace tess {
class Node;
class Scene;
}  // namespace tess

// Makes whichever of the two the context does not hold yet on a new persistent node and hands it to the
// context.
void CreateShareAndLeaderboardServices(tess::Scene& scene, AppContext& app);
