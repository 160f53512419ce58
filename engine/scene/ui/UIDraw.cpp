#include "engine/scene/ui/UIDraw.h"

#include "engine/scene/Node.h"
#include "engine/scene/ui/UIGraphic.h"
#include "engine/scene/ui/UIWalk.h"

namespace tess {

void CollectUIDraws(Scene& scene, RenderBackend& backend, std::vector<DrawQuad>& out) {
    UIDrawContext ctx;
    ctx.backend = &backend;
    ctx.out = &out;
    ctx.screen = UIScreen::For(backend.ScreenWidth(), backend.ScreenHeight());
    WalkUI(scene, ctx.screen, [&](const UIVisit& v) {
        if (v.alpha <= 0) return;
        ctx.geometry = v.geometry;
        ctx.alpha = v.alpha;
        for (const auto& c : v.node->Components()) {
            if (!c->enabled) continue;
            if (auto* g = dynamic_cast<UIGraphic*>(c.get())) g->CollectUI(ctx);
        }
    });
}

}  // namespace tess
