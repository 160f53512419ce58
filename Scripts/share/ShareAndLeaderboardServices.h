#pragma once
// The persistent object that carries the leaderboard client and sharing, made once per run.
namespace tess {
class Node;
class Scene;
}  // namespace tess

// The existing node when both already live; otherwise a new persistent node with the missing ones.
tess::Node& CreateShareAndLeaderboardServices(tess::Scene& scene);
