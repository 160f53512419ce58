#pragma once
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace assetgen {

// PNG bytes of the canvas through SDL_image; empty on failure (logged).
std::vector<uint8_t> encodePng(const Canvas& c);

}  // namespace assetgen
