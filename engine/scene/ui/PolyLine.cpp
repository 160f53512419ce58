#include "engine/scene/ui/PolyLine.h"

#include <cmath>

namespace tess {

void PolyLine::CollectUI(UIDrawContext& ctx) {
    const float thick = width * ctx.PixelsPerUnit().y;
    auto onScreen = [&ctx](Vec2 local) { return ctx.screen.ToScreen(ctx.geometry.xform.Map(local)); };
    Color line = color;
    line.a *= ctx.alpha;
    if (line.a > 0 && thick > 0) {
        for (size_t k = 1; k < points.size(); ++k) {
            const Vec2 a = onScreen(points[k - 1]), b = onScreen(points[k]);
            const float dx = b.x - a.x, dy = b.y - a.y;
            // Half the width past each end, so that segments meet without a notch at a bend.
            const float length = std::sqrt(dx * dx + dy * dy) + thick;
            DrawQuad q;
            q.texture = sprite.Valid() ? sprite.texture : 0;
            q.dst = {(a.x + b.x - length) / 2, (a.y + b.y - thick) / 2, length, thick};
            // Screen y points down, so the angle from atan2 is already clockwise on screen.
            q.rotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
            q.color = line;
            ctx.out->push_back(q);
        }
    }
    Color dots = dotColor;
    dots.a *= ctx.alpha;
    if (!dot.Valid() || dotSize <= 0 || dots.a <= 0) return;
    const float size = dotSize * ctx.PixelsPerUnit().y;
    for (const Vec2& p : points) {
        const Vec2 at = onScreen(p);
        DrawQuad q;
        q.texture = dot.texture;
        q.dst = {at.x - size / 2, at.y - size / 2, size, size};
        q.color = dots;
        ctx.out->push_back(q);
    }
}

}  // namespace tess
