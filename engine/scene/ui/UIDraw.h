#pragma once
// The UI half of the frame's draw list, drawn over the world.
#include <vector>

#include "engine/scene/Render.h"

namespace tess {

class FocusRingArt;
class Node;
class Scene;

// Appends the quads of every active canvas, in draw order, in screen pixels (top-left origin). With a
// ring node and its art, the focus ring is drawn over the rest of that node's canvas.
void CollectUIDraws(Scene& scene, RenderBackend& backend, std::vector<DrawQuad>& out, const Node* ringOn = nullptr,
                    FocusRingArt* ringArt = nullptr);

}  // namespace tess
