#pragma once
// A line through points of its node's local space (canvas pixels from the pivot, y up): one quad per
// segment, turned along it, with an optional dot on every point. Charts draw their lines with it.
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/ui/UIGraphic.h"

namespace tess {

class PolyLine : public UIGraphic {
public:
    std::vector<Vec2> points;
    float width = 4;  // canvas pixels across
    Color color = Color::White();
    Sprite sprite;  // stretched along each segment; empty: a solid band of `color`
    Sprite dot;     // drawn centred on every point, dotSize across; none when empty
    float dotSize = 0;
    Color dotColor = Color::White();

    PolyLine() { raycastTarget = false; }
    void CollectUI(UIDrawContext& ctx) override;
    float Opacity() const override { return color.a; }
};

}  // namespace tess
