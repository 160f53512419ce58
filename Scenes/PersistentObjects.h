#pragma once
class AppContext;

namespace tess {
class Scene;
}

// Makes the long-lived objects that survive scene loads (sound pool and players, music, the
// frames-per-second overlay, the ad layer, the leaderboard client and sharing) unless the context holds
// them already, and hands them to the context. Every scene builder calls it first, so a game opened
// directly still has them.
void EnsurePersistentObjects(tess::Scene& scene, AppContext& app);

struct GameParts;

// The per-scene helpers every scene has: the effect spawner with its templates and the shared sprites;
// handed to `parts` when the scene has parts to hand them to.
void AddSceneCommons(tess::Scene& scene, GameParts* parts = nullptr);
