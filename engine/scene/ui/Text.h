#pragma once
// A line of text in its node's rect, rendered at the screen's pixel size so it stays crisp. Text that is
// wider than the rect is shrunk until it fits.
#include <string>

#include "engine/scene/Render.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/UIGraphic.h"

namespace tess {

class Text : public UIGraphic {
public:
    std::string text;
    float fontSize = 28;  // canvas pixels
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextFace face = TextFace::Body;

    void CollectUI(UIDrawContext& ctx) override;
    float Opacity() const override { return color.a; }
};

}  // namespace tess
