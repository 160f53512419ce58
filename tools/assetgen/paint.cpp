/*
 * Builds colour functions for filling shapes: each gradient turns a pixel position into a number
 * t, and sampleStops looks up the colour for it.
 */
#include "paint.h"

#include <cmath>

namespace assetgen {

// Stops must be in ascending order. Outside their range the end colours hold, and two stops at one
// position make a hard edge.
Color sampleStops(const Stops& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            float span = stops[i].first - stops[i - 1].first;
            float u = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
            return mix(stops[i - 1].second, stops[i].second, u);
        }
    }
    return stops.back().second;
}

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

Paint linear(float x0, float y0, float x1, float y1, Stops stops) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // With both ends at one point t is 0 everywhere, instead of a division by zero.
    if (len2 <= 0) len2 = 1;
    return [=, stops = std::move(stops)](float x, float y) {
        // Projection onto the axis: from (0, 0) to (0, 100), y = 25 gives 2500 / 10000 = 0.25.
        return sampleStops(stops, ((x - x0) * dx + (y - y0) * dy) / len2);
    };
}

Paint radial(float cx, float cy, float r, Stops stops) {
    if (r <= 0) r = 1;
    return
        [=, stops = std::move(stops)](float x, float y) { return sampleStops(stops, std::hypot(x - cx, y - cy) / r); };
}

}  // namespace assetgen
