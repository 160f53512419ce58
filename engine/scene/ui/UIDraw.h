#pragma once
// Placeholder until UI drawing lands (its author replaces this file freely).
#include <vector>

#include "engine/scene/Render.h"

namespace tess {
class Scene;
inline void CollectUIDraws(Scene&, RenderBackend&, std::vector<DrawQuad>&) {}
}  // namespace tess
