/*
 * Draws a texture, or a plain colour without one, as a single quad over the node's rect.
 */
#include "engine/scene/ui/RawImage.h"

namespace tess {

void RawImage::CollectUI(UIDrawContext& ctx) {
    Color c = color;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    DrawQuad q = ctx.QuadFor(ctx.geometry.rect);
    if (q.dst.width < 0.01f || q.dst.height < 0.01f) return;
    q.texture = texture;
    q.color = c;
    if (texture && !(uvRect == Rect{0, 0, 1, 1})) {
        const TextureInfo info = ctx.backend->Info(texture);
        const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
        // uvRect counts y from the bottom, src from the top: y 0 with height 0.5 on a 100-high
        // texture starts at 50.
        q.src = {uvRect.x * w, (1 - uvRect.y - uvRect.height) * h, uvRect.width * w, uvRect.height * h};
    }
    ctx.out->push_back(q);
}

}  // namespace tess
