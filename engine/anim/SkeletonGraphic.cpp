/*
 * Turns the current skeleton pose into UI quads, one per visible part, in draw order. Start and
 * Update only drive the shared player; CollectUI reads the pose, sprites and order it left behind,
 * so drawing moves no animation time.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/scene/Engine.h"

namespace tess {

void SkeletonGraphic::Start() { Initialize(); }

void SkeletonGraphic::Update() { FrameStep(GetEngine().time.unscaledDeltaTime()); }

void SkeletonGraphic::CollectUI(UIDrawContext& ctx) {
    if (!Drawable() || color.a * ctx.alpha <= 0) return;
    const UIGeometry node = ctx.geometry;
    for (size_t i : DrawOrder()) {
        const PartPose& p = Pose()[i];
        const Sprite& sprite = PartSprite(i);
        if (!sprite.Valid() || p.color.a <= 0) continue;
        // Each part is a small rect of its own in the node's local space.
        UIGeometry part;
        // Scaled to canvas pixels before the node's transform applies: a part at y 0.2 lies 20
        // pixels from the origin in node space.
        part.xform.origin = node.xform.Map(p.position * kCanvasPixelsPerUnit);
        part.xform.rotation = node.xform.rotation + p.rotation;
        part.xform.scale = {node.xform.scale.x * p.scale.x, node.xform.scale.y * p.scale.y};
        const Vec2 size = sprite.NativeSize();
        part.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        ctx.geometry = part;
        DrawQuad q = ctx.QuadFor(part.rect);
        if (q.dst.width < 0.01f || q.dst.height < 0.01f) continue;
        q.texture = sprite.texture;
        q.color = {p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a * ctx.alpha};
        ctx.out->push_back(q);
    }
    // Puts back the node's geometry, which the loop replaced part by part.
    ctx.geometry = node;
}

}  // namespace tess
