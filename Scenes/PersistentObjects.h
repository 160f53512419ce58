#pragma once
namespace tess {
class Scene;
}

// Makes the long-lived objects that survive scene loads (sound pool and players, music, the
// frames-per-second overlay, the ad layer, the leaderboard client and sharing) unless they exist
// already. Every scene builder calls it first, so a game opened directly still has them.
void EnsurePersistentObjects(tess::Scene& scene);

// The per-scene helpers every scene has: the effect spawner with its templates and the shared sprites.
void AddSceneCommons(tess::Scene& scene);
