/*
 * Draws a skeleton's parts as sprites in the world. Start and Update pass control to Initialize
 * and FrameStep, the latter fed with unscaled frame time. CollectWorld then walks the pose in draw
 * order, combines each part with the node's position, rotation, scale and the overall color, and
 * appends one quad per visible part.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace tess {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void SkeletonAnimation::Start() { Initialize(); }

void SkeletonAnimation::Update() { FrameStep(GetEngine().time.unscaledDeltaTime()); }

void SkeletonAnimation::CollectWorld(WorldDrawContext& ctx) {
    if (!Drawable() || color.a <= 0) return;
    const Node& n = GetNode();
    const Vec3 pos = n.Position();
    const Vec3 scale = n.LossyScale();
    const float rot = n.Rotation();
    const float c = std::cos(rot * kDegToRad), s = std::sin(rot * kDegToRad);
    for (size_t i : DrawOrder()) {
        const PartPose& p = Pose()[i];
        const Sprite& sprite = PartSprite(i);
        if (!sprite.Valid() || p.color.a <= 0) continue;
        const Vec2 local{p.position.x * scale.x, p.position.y * scale.y};
        // Turns the scaled offset by the node's rotation: at 90 degrees, local (1, 0) becomes (0,
        // 1) from the node.
        const Vec3 world{pos.x + local.x * c - local.y * s, pos.y + local.x * s + local.y * c, pos.z};
        const Vec2 sx{p.scale.x * scale.x, p.scale.y * scale.y};
        const Vec2 size = sprite.WorldSize();
        const float w = size.x * std::abs(sx.x) * ctx.pixelsPerUnit, h = size.y * std::abs(sx.y) * ctx.pixelsPerUnit;
        // Also drops parts whose scale is zero on either axis.
        if (w < 0.01f || h < 0.01f) continue;
        const Vec2 centre = ctx.ToScreen(world);
        DrawQuad q;
        q.texture = sprite.texture;
        q.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
        q.rotation = -(rot + p.rotation);
        q.flipX = sx.x < 0;
        // A vertical mirror equals a horizontal mirror plus a half turn, so flipX is enough. With
        // both scales negative the flips cancel and only the 180 degrees remain.
        if (sx.y < 0) {
            q.flipX = !q.flipX;
            q.rotation += 180;
        }
        q.color = {p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a};
        ctx.items.push_back({pos.z, n.CreationOrder(), q});
    }
}

}  // namespace tess
