/*
 * Gathers the root canvases of both scene roots, sorts them, then recurses through each one.
 * Geometry and group state travel down in a UIVisit passed by value, so what a group changes
 * reaches its own subtree and not its siblings.
 */
#include "engine/scene/ui/UIWalk.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/CanvasGroup.h"

namespace tess {
namespace {

// A disabled canvas does not end the search: its children are still scanned, and an enabled canvas
// below it becomes a root of its own.
void FindRootCanvases(Node& n, std::vector<Canvas*>& out) {
    if (!n.activeSelf()) return;
    if (auto* c = n.GetComponent<Canvas>(); c && c->enabled) {
        out.push_back(c);
        return;  // canvases below belong to this one's pass
    }
    for (auto& ch : n.Children()) FindRootCanvases(*ch, out);
}

void Visit(UIVisit v, const std::function<void(const UIVisit&)>& visit) {
    Node& n = *v.node;
    // Applied before the callback, so a node's own group counts for that node too. The flags are
    // and-ed, so a child group cannot switch back on what a parent turned off.
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->enabled) {
        v.alpha *= g->alpha;
        v.interactable = v.interactable && g->interactable;
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    // A hidden, inert panel is gone as far as touches are concerned.
    if (v.alpha <= 0 && !v.interactable) v.blocksRaycasts = false;
    visit(v);
    for (size_t i = 0; i < n.Children().size(); ++i) {
        Node& child = *n.Children()[i];
        if (!child.activeSelf()) continue;
        UIVisit cv = v;
        cv.node = &child;
        cv.geometry = LayoutChild(v.geometry, child.rect, child.localScale, child.localRotation);
        Visit(cv, visit);
    }
}

}  // namespace

void WalkUI(Scene& scene, const UIScreen& screen, const std::function<void(const UIVisit&)>& visit) {
    std::vector<Canvas*> canvases;
    FindRootCanvases(scene.Root(), canvases);
    FindRootCanvases(scene.PersistentRoot(), canvases);
    // Canvases from both roots share this one sort, so a persistent canvas gets no priority: at
    // equal sortingOrder the one created earlier is visited first.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetNode().CreationOrder() < b->GetNode().CreationOrder();
    });
    for (Canvas* c : canvases) {
        UIVisit v;
        v.node = &c->GetNode();
        v.canvas = c;
        v.geometry = CanvasGeometry(screen);
        Visit(v, visit);
    }
}

}  // namespace tess
