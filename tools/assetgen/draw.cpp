/*
 * Turns signed-distance shapes into blended pixels. Fill and glow hand raster a function from
 * distance to coverage, negative distances being inside; shadow and stroke reduce to a fill of a
 * moved or outlined shape. fillMask takes its coverage from a mask instead.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Rasterise in 8x8 tiles. Every distance here is 1-Lipschitz, so one sample at a tile's centre tells
// whether the whole tile is surely empty (d >= zeroAbove), or, for fills, surely fully covered
// (d <= fullBelow); only tiles on an edge evaluate the shape per pixel.
template <typename Cov>
void raster(Canvas& c, const Shape& s, float pad, const Paint& p, float zeroAbove, float fullBelow, bool insideEmpty,
            Cov cov) {
    constexpr int T = 8;
    // Half the diagonal of an 8-pixel tile is about 5.657; rounding up to 5.6576 covers its
    // farthest corner. A crisp fill with d = -7 at the centre has at most -1.34 anywhere in the
    // tile, so it counts as full.
    const float half = T * 0.7072f;
    const Box& b = s.box;
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - pad)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - pad)));
    int x1 = std::min(c.width(), static_cast<int>(std::ceil(b.x1 + pad)) + 1);
    int y1 = std::min(c.height(), static_cast<int>(std::ceil(b.y1 + pad)) + 1);
    for (int ty = y0; ty < y1; ty += T)
        for (int tx = x0; tx < x1; tx += T) {
            int ex = std::min(tx + T, x1), ey = std::min(ty + T, y1);
            float d = s.sdf((tx + ex) * 0.5f, (ty + ey) * 0.5f);
            if (d - half >= zeroAbove) continue;
            bool full = d + half <= fullBelow;
            if (full && insideEmpty) continue;
            for (int y = ty; y < ey; ++y)
                for (int x = tx; x < ex; ++x) {
                    float fx = x + 0.5f, fy = y + 0.5f;
                    float k = full ? 1.0f : cov(s.sdf(fx, fy));
                    if (k > 0.0f) c.blend(x, y, p(fx, fy), k);
                }
        }
}

// Also works with e0 above e1, which fill uses to get a curve falling as the distance grows.
float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

}  // namespace

void fill(Canvas& c, const Shape& s, const Paint& p, float soft) {
    // The minimum keeps the division by soft away from zero. Coverage is one half on the outline
    // and reaches zero soft / 2 outside it.
    soft = std::max(soft, 0.5f);
    float edge = soft * 0.5f + 0.01f;
    raster(c, s, soft + 1, p, edge, -edge, false,
           [&](float d) { return soft <= 1.0f ? clamp01(0.5f - d / soft) : smooth(soft * 0.5f, -soft * 0.5f, d); });
}

void fill(Canvas& c, const Shape& s, Color col, float soft) { fill(c, s, solid(col), soft); }

void shadow(Canvas& c, const Shape& s, float dx, float dy, float blur, Color col) {
    fill(c, translate(s, dx, dy), col, blur);
}

void glow(Canvas& c, const Shape& s, float radius, Color col) {
    Paint p = solid(col);
    raster(c, s, radius + 1, p, radius, 0.0f, true, [&](float d) {
        if (d <= 0.0f) return 0.0f;
        // With radius 10, a pixel 5 outside has t = 0.5 and coverage 0.25.
        float t = 1.0f - d / radius;
        return t > 0 ? t * t : 0.0f;
    });
}

void stroke(Canvas& c, const Shape& s, float width, Color col) { fill(c, outline(s, width), col); }

void fillMask(Canvas& c, const Mask& m, int ox, int oy, const Paint& p, float opacity) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // The paint is sampled at canvas positions, so a gradient stays put when the mask
            // moves.
            float k = m.v[static_cast<size_t>(y) * m.width + x] * opacity;
            if (k > 0.0f) c.blend(x + ox, y + oy, p(x + ox + 0.5f, y + oy + 0.5f), k);
        }
}

}  // namespace assetgen
