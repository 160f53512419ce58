#pragma once
// The special items' part of the game screen: their pools and the timed mode's display.
class AppContext;
struct GameParts;

namespace tess {
class Node;
class Scene;
}  // namespace tess

// boardRoot is the node the board slides with; its rest position is (0, restY). What it makes goes
// into `parts`.
void AddItemObjects(tess::Scene& scene, tess::Node& boardRoot, tess::Node& canvas, AppContext& app, GameParts& parts);
