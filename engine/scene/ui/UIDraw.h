#pragma once
// The UI half of the frame's draw list, drawn over the world.
#include <vector>

#include "engine/scene/Render.h"

namespace tess {

class Scene;

// Appends the quads of every active canvas, in draw order, in screen pixels (top-left origin).
void CollectUIDraws(Scene& scene, RenderBackend& backend, std::vector<DrawQuad>& out);

}  // namespace tess
