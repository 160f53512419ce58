#pragma once
// A texture (a video frame, a generated picture) filling its node's rect.
#include "engine/scene/ui/UIGraphic.h"

namespace tess {

class RawImage : public UIGraphic {
public:
    TextureId texture = 0;  // none: a solid rectangle of `color`
    Color color = Color::White();
    Rect uvRect{0, 0, 1, 1};  // part of the texture shown, in 0..1 with y up from the bottom

    void CollectUI(UIDrawContext& ctx) override;
    float Opacity() const override { return color.a; }
};

}  // namespace tess
