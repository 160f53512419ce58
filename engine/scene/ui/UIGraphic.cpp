#include "engine/scene/ui/UIGraphic.h"

#include <cmath>

namespace tess {

Vec2 UIDrawContext::PixelsPerUnit() const {
    return {std::abs(geometry.xform.scale.x) * screen.scale, std::abs(geometry.xform.scale.y) * screen.scale};
}

DrawQuad UIDrawContext::QuadFor(const Rect& local) const {
    const Vec2 centre = screen.ToScreen(geometry.xform.Map({local.x + local.width / 2, local.y + local.height / 2}));
    const Vec2 ppu = PixelsPerUnit();
    const float w = std::abs(local.width) * ppu.x, h = std::abs(local.height) * ppu.y;
    DrawQuad q;
    q.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    q.rotation = -geometry.xform.rotation;  // counter-clockwise in canvas space is clockwise negative on screen
    q.flipX = geometry.xform.scale.x < 0;
    if (geometry.xform.scale.y < 0) {  // a vertical mirror is a horizontal one turned half a turn
        q.flipX = !q.flipX;
        q.rotation += 180;
    }
    return q;
}

}  // namespace tess
