/*
 * Softens or thickens a coverage mask into a new, larger one. Source pixel (x, y) lands at (x +
 * radius, y + radius), so a caller has to place the result radius pixels further left and up to
 * keep it aligned.
 */
#include "mask.h"

#include <algorithm>

namespace assetgen {
namespace {

void boxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    std::vector<float> out(v.size(), 0.0f);
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l; };
        // The sum slides along the line, so the cost per pixel doesn't depend on r. Pixels past
        // the ends count as 0 but the divisor stays 2r + 1, which fades the edges: 1, 0, 0 with r
        // = 1 becomes 1/3, 1/3, 0.
        float acc = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len) acc += v[idx(i)];
        for (int i = 0; i < len; ++i) {
            out[idx(i)] = acc * norm;
            int add = i + r + 1, sub = i - r;
            if (add < len) acc += v[idx(add)];
            if (sub >= 0) acc -= v[idx(sub)];
        }
    }
    v.swap(out);
}

}  // namespace

Mask blurred(const Mask& m, int radius) {
    if (radius <= 0 || m.empty()) return m;
    Mask out(m.width + radius * 2, m.height + radius * 2);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.v[static_cast<size_t>(y + radius) * out.width + x + radius] = m.at(x, y);
    // Three passes spread coverage by 3r: radius 8 gives r = 2 and a reach of 6, inside the border
    // of 8.
    int r = radius / 3 > 0 ? radius / 3 : 1;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out.v, out.width, out.height, r, true);
        boxPass(out.v, out.width, out.height, r, false);
    }
    return out;
}

Mask dilated(const Mask& m, int radius) {
    if (radius <= 0 || m.empty()) return m;
    Mask out(m.width + radius * 2, m.height + radius * 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius && best < 1.0f; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius) continue;
                    // Subtracting radius maps back to source coordinates; at() reads 0 outside the
                    // source.
                    best = std::max(best, m.at(x - radius + dx, y - radius + dy));
                }
            out.v[static_cast<size_t>(y) * out.width + x] = best;
        }
    return out;
}

}  // namespace assetgen
