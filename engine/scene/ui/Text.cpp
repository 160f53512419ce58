/*
 * Renders the string to a texture at its on-screen pixel size and places it as one quad by
 * alignment. Too wide a result is rendered again smaller, and whatever excess is left is squeezed
 * out by scaling the quad.
 */
#include "engine/scene/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tess {

void Text::CollectUI(UIDrawContext& ctx) {
    Color c = color;
    c.a *= ctx.alpha;
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    const Vec2 ppu = ctx.PixelsPerUnit();
    if (ppu.x < 1e-4f || ppu.y < 1e-4f) return;
    const Rect& r = ctx.geometry.rect;
    int px = std::min(512, static_cast<int>(std::lround(fontSize * ppu.y)));
    if (px < 1) return;
    RenderBackend& backend = *ctx.backend;
    TextureId tex = backend.RenderText(text, px, face);
    if (!tex) return;
    TextureInfo info = backend.Info(tex);
    const float maxWidth = r.width * ppu.x;
    if (info.width > maxWidth && maxWidth > 0) {
        // At 40 pixels, a 300-wide result in a 200-wide rect gives floor(26.67) = 26.
        const int smaller = std::max(1, static_cast<int>(std::floor(px * maxWidth / info.width)));
        if (smaller < px) {
            if (const TextureId t = backend.RenderText(text, smaller, face)) {
                // If the smaller render fails, the first texture stays and is squeezed below.
                tex = t;
                info = backend.Info(t);
            }
        }
    }
    float w = info.width / ppu.x, h = info.height / ppu.y;  // local units
    if (w > r.width && r.width > 0) {                       // the smallest size is still too wide: squeeze the quad
        h *= r.width / w;
        w = r.width;
    }
    // Columns vary fastest: 5 gives fx 1 and fy 0.5, the right of the middle row.
    const int a = static_cast<int>(alignment);
    const float fx = (a % 3) * 0.5f;      // 0 left, 0.5 centre, 1 right
    const float fy = 1 - (a / 3) * 0.5f;  // 1 top, 0.5 middle, 0 bottom (local y is up)
    const Rect local{r.x + (r.width - w) * fx, r.y + (r.height - h) * fy, w, h};
    DrawQuad q = ctx.QuadFor(local);
    q.texture = tex;
    q.color = c;
    ctx.out->push_back(q);
}

}  // namespace tess
