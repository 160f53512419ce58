#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "color.h"

namespace assetgen {

// Colour as a function of the pixel position.
using Paint = std::function<Color(float, float)>;
using Stops = std::vector<std::pair<float, Color>>;

Paint solid(Color c);
Paint linear(float x0, float y0, float x1, float y1, Stops stops);
Paint radial(float cx, float cy, float r, Stops stops);
Color sampleStops(const Stops& stops, float t);

}  // namespace assetgen
