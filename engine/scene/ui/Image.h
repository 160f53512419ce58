#pragma once
// A sprite (or, without one, a plain colour) filling its node's rect.
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/UIGraphic.h"

namespace tess {

class Image : public UIGraphic {
public:
    enum Type { Simple, Sliced };

    Sprite sprite;  // empty: a solid rectangle of `color`
    Color color = Color::White();
    Type type = Simple;
    bool preserveAspect = false;  // Simple only: the sprite keeps its proportions inside the rect
    // Simple only: the sprite keeps its proportions and covers the whole rect, spilling past two of its
    // sides (a background behind a window of any shape). Wins over preserveAspect.
    bool cover = false;

    // Sizes the rect to the sprite's own size in canvas pixels (anchors collapse to anchorMin).
    void SetNativeSize();

    // Where the sprite is drawn for the node's rect (narrower or lower when it keeps its proportions, past
    // two sides when it covers).
    Rect DrawnRect(Rect nodeRect) const;

    void CollectUI(UIDrawContext& ctx) override;
    float Opacity() const override { return color.a; }
};

}  // namespace tess
