#include "engine/scene/ui/UIDraw.h"

#include <optional>

#include "engine/scene/Node.h"
#include "engine/scene/ui/FocusRing.h"
#include "engine/scene/ui/UIGraphic.h"
#include "engine/scene/ui/UIWalk.h"

namespace tess {
namespace {
bool IsWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}
}  // namespace

void CollectUIDraws(Scene& scene, RenderBackend& backend, std::vector<DrawQuad>& out, const Node* ringOn,
                    FocusRingArt* ringArt) {
    UIDrawContext ctx;
    ctx.backend = &backend;
    ctx.out = &out;
    ctx.screen = UIScreen::For(backend.ScreenWidth(), backend.ScreenHeight());
    std::optional<DrawQuad> ring;  // waits until the ring node's children are drawn
    WalkUI(scene, ctx.screen, [&](const UIVisit& v) {
        if (ring && !IsWithin(v.node, ringOn)) {
            out.push_back(*ring);
            ring.reset();
        }
        if (v.alpha <= 0) return;
        ctx.geometry = v.geometry;
        ctx.alpha = v.alpha;
        if (ringArt && v.node == ringOn) ring = ringArt->QuadFor(*v.node, ctx);
        for (const auto& c : v.node->Components()) {
            if (!c->enabled) continue;
            if (auto* g = dynamic_cast<UIGraphic*>(c.get())) g->CollectUI(ctx);
        }
    });
    if (ring) out.push_back(*ring);
}

}  // namespace tess
