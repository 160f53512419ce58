#pragma once
// A skeleton drawn in the UI, posed about its node's pivot (one skeleton unit = 100 canvas pixels).
#include "engine/anim/SkeletonPlayer.h"
#include "engine/scene/ui/UIGraphic.h"

namespace tess {

class SkeletonGraphic : public UIGraphic, public SkeletonPlayer {
public:
    static constexpr float kCanvasPixelsPerUnit = 100;

    SkeletonGraphic() { raycastTarget = false; }
    void Start() override;
    void Update() override;
    void CollectUI(UIDrawContext& ctx) override;
    float Opacity() const override { return color.a; }

protected:
    Engine& PlayerEngine() const override { return GetEngine(); }
};

}  // namespace tess
