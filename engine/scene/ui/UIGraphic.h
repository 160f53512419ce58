#pragma once
// The drawing contract of UI components: each visible UI graphic adds its quads (screen pixels, top-left
// origin) for the node's laid-out rect, and answers hit tests in the node's local space.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Render.h"
#include "engine/scene/ui/UILayout.h"

namespace tess {

struct UIDrawContext {
    RenderBackend* backend = nullptr;
    std::vector<DrawQuad>* out = nullptr;
    UIScreen screen;
    UIGeometry geometry;  // of the node being drawn
    float alpha = 1;      // product of the enclosing canvas groups

    // A quad covering `local` (a rectangle in the node's local space), with rotation and mirroring.
    DrawQuad QuadFor(const Rect& local) const;
    // Screen pixels per local unit along x and y (always positive).
    Vec2 PixelsPerUnit() const;
};

class UIGraphic : public Component {
public:
    bool raycastTarget = true;

    virtual void CollectUI(UIDrawContext& ctx) = 0;
    // Opacity used to decide whether an invisible graphic still catches touches.
    virtual float Opacity() const { return 1; }
    virtual bool HitLocal(const UIGeometry& g, Vec2 local) const { return g.rect.Contains(local); }
};

}  // namespace tess
