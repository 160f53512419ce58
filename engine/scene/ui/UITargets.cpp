/*
 * Flattens the UI tree into two lists in walk order, one of graphics that catch touches and one of
 * enabled selectables, and answers point queries from the first. Collect has to run again after
 * the scene changes, since the entries hold plain pointers and copied geometry.
 */
#include "engine/scene/ui/UITargets.h"

#include "engine/scene/Node.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Selectable.h"
#include "engine/scene/ui/UIGraphic.h"
#include "engine/scene/ui/UIWalk.h"

namespace tess {
namespace {

// A graphic catches touches when it is a raycast target and can be seen (or its canvas says the
// invisible ones block too).
bool Catches(const UIGraphic* g, const Canvas& canvas, float alpha) {
    if (!g || !g->enabled || !g->raycastTarget) return false;
    return canvas.blocksWhenInvisible || g->Opacity() * alpha > 0;
}

}  // namespace

void UITargets::Collect(Scene& scene, const UIScreen& screen) {
    targets_.clear();
    selectables_.clear();
    WalkUI(scene, screen, [&](const UIVisit& v) {
        // Takes the first enabled Selectable on the node, the same one HandlerOf would pick there.
        // It is listed even when touches pass through, with the flags for the reader to judge.
        for (const auto& c : v.node->Components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (!s || !s->enabled) continue;
            selectables_.push_back({s, v.geometry, v.interactable, v.blocksRaycasts});
            break;
        }
        if (!v.blocksRaycasts) return;
        for (const auto& c : v.node->Components()) {
            if (!Catches(dynamic_cast<UIGraphic*>(c.get()), *v.canvas, v.alpha)) continue;
            targets_.push_back({v.node, v.canvas, v.geometry, v.alpha, v.interactable});
            return;
        }
    });
}

// Searches from the last entry back, and asks every graphic on the node again, as Collect stops at
// the first that catches. The result points into targets_ and is good only until the next Collect.
const UITarget* UITargets::TopAt(Vec2 canvasPoint) const {
    for (size_t i = targets_.size(); i-- > 0;) {
        const UITarget& t = targets_[i];
        const auto local = t.geometry.xform.Unmap(canvasPoint);
        if (!local) continue;
        for (const auto& c : t.node->Components()) {
            auto* g = dynamic_cast<UIGraphic*>(c.get());
            if (Catches(g, *t.canvas, t.alpha) && g->HitLocal(t.geometry, *local)) return &t;
        }
    }
    return nullptr;
}

Selectable* HandlerOf(Node* node) {
    for (Node* n = node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (s && s->enabled) return s;
        }
        // The canvas node itself has been searched by now; a handler outside a nested canvas is
        // not reached.
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace tess
