#include "engine/scene/ui/UIDraw.h"

#include <optional>

#include "engine/scene/Node.h"
#include "engine/scene/ui/FocusRing.h"
#include "engine/scene/ui/UIGraphic.h"
#include "engine/scene/ui/UIWalk.h"

namespace tess {

void CollectUIDraws(Scene& scene, RenderBackend& backend, std::vector<DrawQuad>& out, const Node* ringOn,
                    FocusRingArt* ringArt) {
    UIDrawContext ctx;
    ctx.backend = &backend;
    ctx.out = &out;
    ctx.screen = UIScreen::For(backend.ScreenWidth(), backend.ScreenHeight());
    // The ring waits for the rest of its canvas, so neighbours drawn later do not cut it; later canvases
    // (a fading curtain) still cover it.
    std::optional<DrawQuad> ring;
    const Canvas* ringCanvas = nullptr;
    WalkUI(scene, ctx.screen, [&](const UIVisit& v) {
        if (ring && v.canvas != ringCanvas) {
            out.push_back(*ring);
            ring.reset();
        }
        if (v.alpha <= 0) return;
        ctx.geometry = v.geometry;
        ctx.alpha = v.alpha;
        if (ringArt && v.node == ringOn) {
            ring = ringArt->QuadFor(*v.node, ctx);
            ringCanvas = v.canvas;
        }
        for (const auto& c : v.node->Components()) {
            if (!c->enabled) continue;
            if (auto* g = dynamic_cast<UIGraphic*>(c.get())) g->CollectUI(ctx);
        }
    });
    if (ring) out.push_back(*ring);
}

}  // namespace tess
