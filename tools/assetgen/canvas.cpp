/*
 * Implements the float raster: compositing, scaled copies and conversion to bytes. Colours come in
 * straight and are multiplied by alpha on the way into px_; at and toRGBA8 divide it out again.
 * Copies between canvases stay premultiplied throughout.
 */
#include "canvas.h"

#include <cmath>

namespace assetgen {

// Sizes below 1 become 1, so a canvas has at least one pixel. The cast makes the product size_t
// before it can overflow an int.
Canvas::Canvas(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      px_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float k = 1.0f - a;
    // White at alpha 0.5 over opaque black gives 0.5 in each colour and 0.5 + 1 * 0.5 = 1 in
    // alpha.
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

Color Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0.0f) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixels outright, so clearing with a transparent colour erases.
void Canvas::clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            float a = s[3] * opacity;
            if (a <= 0.0f) continue;
            float* p = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            float k = 1.0f - a;
            // The source is already multiplied by its alpha, so only opacity is applied; using a
            // here would darken soft edges.
            p[0] = s[0] * opacity + p[0] * k;
            p[1] = s[1] * opacity + p[1] * k;
            p[2] = s[2] * opacity + p[2] * k;
            p[3] = a + p[3] * k;
        }
    }
}

void Canvas::drawScaled(const Canvas& src, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    float sx = static_cast<float>(src.width_) / w;
    float sy = static_cast<float>(src.height_) / h;
    for (int j = 0; j < h; ++j) {
        // Shrinking 128 rows to 68 gives a step of 1.88, so row 1 averages source rows 1 and 2.
        // When enlarging, the max keeps one row in the range, which repeats the nearest pixel.
        int y0 = static_cast<int>(j * sy), y1 = std::max(y0 + 1, static_cast<int>((j + 1) * sy));
        for (int i = 0; i < w; ++i) {
            int x0 = static_cast<int>(i * sx), x1 = std::max(x0 + 1, static_cast<int>((i + 1) * sx));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int v = y0; v < y1 && v < src.height_; ++v)
                for (int u = x0; u < x1 && u < src.width_; ++u, ++n) {
                    const float* s = &src.px_[(static_cast<size_t>(v) * src.width_ + u) * 4];
                    for (int c = 0; c < 4; ++c) acc[c] += s[c];
                }
            if (n == 0 || acc[3] <= 0.0f) continue;
            int tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            // Averaging premultiplied values lets transparent pixels lower the alpha without
            // tinting the colour.
            float a = acc[3] / n;
            float* p = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            float k = 1.0f - a;
            for (int c = 0; c < 3; ++c) p[c] = acc[c] / n + p[c] * k;
            p[3] = a + p[3] * k;
        }
    }
}

std::vector<uint8_t> Canvas::toRGBA8() const {
    std::vector<uint8_t> out(px_.size());
    auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        // Avoids dividing by zero and gives every fully transparent pixel the same four zero
        // bytes.
        if (a <= 0.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(px_[i] / a);
        out[i + 1] = q(px_[i + 1] / a);
        out[i + 2] = q(px_[i + 2] / a);
        out[i + 3] = q(a);
    }
    return out;
}

}  // namespace assetgen
