/*
 * Turns sprites, masks and text in the world into screen-space quads. Each CollectWorld takes its
 * node's world transform, converts it through the draw context and appends items carrying depth
 * and creation order.
 */
#include "engine/scene/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace tess {

void SpriteRenderer::CollectWorld(WorldDrawContext& ctx) {
    if (!sprite.Valid() || color.a <= 0) return;
    const Node& n = GetNode();
    const Vec3 pos = n.Position();
    const Vec3 scale = n.LossyScale();
    // Both sides must be positive for size to count; otherwise the sprite's own size is used.
    const Vec2 base = (size.x > 0 && size.y > 0) ? size : sprite.WorldSize();
    const float w = base.x * std::abs(scale.x) * ctx.pixelsPerUnit;
    const float h = base.y * std::abs(scale.y) * ctx.pixelsPerUnit;
    if (w < 0.01f || h < 0.01f) return;
    const Vec2 c = ctx.ToScreen(pos);
    DrawQuad q;
    q.texture = sprite.texture;
    // The pivot counts y upwards and the screen downwards, hence 1 - y: a pivot of (0.5, 0) puts
    // the quad's bottom edge on the node.
    q.dst = {c.x - w * sprite.pivot.x, c.y - h * (1 - sprite.pivot.y), w, h};
    q.rotation = -n.Rotation();
    q.color = color;
    q.blend = blend;
    // A negative x scale mirrors too, so together with flipX the two cancel out.
    q.flipX = flipX != (scale.x < 0);
    if (size.x > 0 && size.y > 0) {
        for (int i = 0; i < 4; ++i) q.slice[i] = sprite.border[i];
        // With 100 pixels per unit, ppu 200 and scale 1 this is 0.5: a 20-pixel border covers 10
        // screen pixels.
        q.sliceScale = ctx.pixelsPerUnit / sprite.ppu * std::abs(scale.x);
    }
    if (maskInteraction == MaskInteraction::VisibleInsideMask) {
        // One copy per mask, clipped to it: rectangular masks are all the board's light sweep needs.
        for (const Rect& m : ctx.masks) {
            DrawQuad clipped = q;
            clipped.clip = true;
            clipped.clipRect = m;
            ctx.items.push_back({pos.z + zOffset, n.CreationOrder(), clipped});
        }
        return;
    }
    ctx.items.push_back({pos.z + zOffset, n.CreationOrder(), q});
}

// Centred on the node and axis-aligned: the node's rotation is not applied.
Rect SpriteMask::ScreenRect(const WorldDrawContext& ctx) const {
    const Node& n = GetNode();
    const Vec3 s = n.LossyScale();
    const float w = size.x * std::abs(s.x) * ctx.pixelsPerUnit, h = size.y * std::abs(s.y) * ctx.pixelsPerUnit;
    const Vec2 c = ctx.ToScreen(n.Position());
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void TextMesh::CollectWorld(WorldDrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    const Node& n = GetNode();
    const Vec3 scale = n.LossyScale();
    const float lineWorld = LineHeight() * std::abs(scale.y);
    // The text is rendered at its final pixel height: characterSize 1 and fontSize 20 give 1 world
    // unit, so 100 pixels at 100 pixels per unit.
    const int px = std::clamp(static_cast<int>(std::lround(lineWorld * ctx.pixelsPerUnit)), 4, 512);
    RenderBackend& r = GetEngine().render();
    const TextureId tex = r.RenderText(text, px, face);
    if (!tex) return;
    const TextureInfo info = r.Info(tex);
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const Vec2 c = ctx.ToScreen(n.Position());
    // Relies on the order of TextAnchor: MiddleRight is 5, so 5 % 3 = 2 gives fx 1 and 5 / 3 = 1
    // gives fy 0.5.
    const int a = static_cast<int>(anchor);
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // 0 left/top, 0.5 centre, 1 right/bottom
    DrawQuad q;
    q.texture = tex;
    q.dst = {c.x - w * fx, c.y - h * fy, w, h};
    q.rotation = -n.Rotation();
    q.color = color;
    ctx.items.push_back({n.Position().z, n.CreationOrder(), q});
}

}  // namespace tess
