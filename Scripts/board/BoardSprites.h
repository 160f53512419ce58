#pragma once
// The board's own sprites by name: the six jewels, the empty cell, the bursts and the crack frames.
#include <string>

#include "engine/scene/Sprite.h"

namespace tess {
class Engine;
}

// Looked up in the sprites of `engine`, the engine of the scene asking.
namespace BoardSprites {
constexpr int JEWEL_COUNT = 6;
// Jewel colour names in id order; also the crack animation names.
const char* ColorName(int idSprite);
// An id outside 0..5 falls back to jewel 0 rather than reading past the table.
int ClampJewel(int idSprite);
const tess::Sprite& Jewel(tess::Engine& engine, int idSprite);
// The empty well, in the high-contrast art while that setting is on.
const tess::Sprite& Empty(tess::Engine& engine);
const tess::Sprite& Get(tess::Engine& engine, const std::string& name);
}  // namespace BoardSprites
