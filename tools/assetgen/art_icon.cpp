#include <algorithm>

#include "art.h"
#include "art_kit.h"

namespace assetgen {

// The game's own icon for the desktop: four jewels of a cleared line on a night-purple tile. Drawn at
// each size rather than scaled down, so the small ones stay sharp.
Canvas appIcon(int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size), m = s / 2;
    Shape tile = roundRect(s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.2f);
    shadow(c, tile, 0, s * 0.015f, s * 0.03f, Color{0, 0, 0, 0.45f});
    fill(c, tile, linear(0, 0, 0, s, {{0, hex(0x5A2AB0)}, {1, hex(0x1E0E4A)}}));
    fill(c, intersect(tile, circle(m, s * 1.1f, s * 0.62f)), withAlpha(hex(0xE8458C), 0.35f), s * 0.02f);

    const auto& gems = jewelColors();
    const float g = s * 0.3f, gap = s * 0.01f;
    const size_t order[4] = {0, 2, 1, 5};  // skyblue, pink / green, orange
    for (int k = 0; k < 4; ++k) {
        const float x = m - g - gap / 2 + (k % 2) * (g + gap);
        const float y = m - g - gap / 2 + (k / 2) * (g + gap) + s * 0.02f;
        drawJewel(c, x, y, g, gems[order[k]]);
    }
    drawSparkle(c, s * 0.76f, s * 0.22f, s * 0.1f, kWhite);
    fill(c, intersect(tile, ellipse(m, s * 0.12f, s * 0.5f, s * 0.2f)), withAlpha(kWhite, 0.14f));
    stroke(c, tile, std::max(1.0f, s * 0.01f), withAlpha(kWhite, 0.35f));
    return c;
}

}  // namespace assetgen
