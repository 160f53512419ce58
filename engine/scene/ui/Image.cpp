/*
 * Draws a sprite or plain colour as one quad. CollectUI combines the image's colour, the tint of
 * an enabled Button on the same node and the group alpha, then places the quad with DrawnRect.
 * FocusRing's outline uses DrawnRect too, so a change there also moves the ring.
 */
#include "engine/scene/ui/Image.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"

namespace tess {

void Image::SetNativeSize() {
    if (!sprite.Valid()) return;
    RectTransform& rt = GetNode().rect;
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = sprite.NativeSize();
}

Rect Image::DrawnRect(Rect r) const {
    if (!sprite.Valid() || type != Simple || !(preserveAspect || cover) || sprite.width <= 0 || sprite.height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    // For a square sprite in a 200 x 100 rect, fitting gives 100 x 100 with x moved in by 50, and
    // covering gives 200 x 200 with y lowered by 50.
    const float aspect = static_cast<float>(sprite.width) / sprite.height;
    // Fitting inside trims the rect's longer side; covering grows its shorter one.
    if ((r.width / r.height > aspect) != cover) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

void Image::CollectUI(UIDrawContext& ctx) {
    Color c = color;
    if (const Button* b = GetNode().GetComponent<Button>(); b && b->enabled) {
        const Color tint = b->CurrentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    c.a *= ctx.alpha;
    // A fully transparent image adds no quad.
    if (c.a <= 0) return;
    const Rect r = DrawnRect(ctx.geometry.rect);
    DrawQuad q = ctx.QuadFor(r);
    if (q.dst.width < 0.01f || q.dst.height < 0.01f) return;
    q.texture = sprite.Valid() ? sprite.texture : 0;
    q.color = c;
    if (sprite.Valid() && type == Sliced) {
        for (int i = 0; i < 4; ++i) q.slice[i] = sprite.border[i];
        // Borders keep their design size: 100 canvas pixels per world unit of the sprite.
        q.sliceScale = 100.0f / sprite.ppu * ctx.PixelsPerUnit().x;
    }
    ctx.out->push_back(q);
}

}  // namespace tess
