/*
 * Computes where a UI node lies by carrying a UIGeometry down from its root canvas, one
 * LayoutChild per node. CanvasGeometry starts the chain with the game column, GeometryOf walks it,
 * and the screen functions turn the result into screen pixels. Nothing is cached, so each query
 * reflects the nodes as they are at that moment and costs a walk up and down the tree.
 */
#include "engine/scene/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/ui/Canvas.h"

namespace tess {
// Scale is applied along the local axes before the rotation: with scale 2 and rotation 90, (10, 0)
// becomes (20, 0), then (0, 20), then moves by origin. Unmap undoes these steps in reverse order.
Vec2 UIXform::Map(Vec2 local) const { return origin + Rotate({local.x * scale.x, local.y * scale.y}, rotation); }

std::optional<Vec2> UIXform::Unmap(Vec2 p) const {
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    const Vec2 r = Rotate(p - origin, -rotation);
    return Vec2{r.x / scale.x, r.y / scale.y};
}

UIScreen UIScreen::For(int w, int h) {
    UIScreen s;
    s.scale = Canvas::ScaleFor(w, h);
    s.screenHeight = static_cast<float>(std::max(0, h));
    s.canvasSize = Canvas::SizeFor(w, h);
    s.column = Canvas::ColumnFor(w, h);
    return s;
}

UIGeometry CanvasGeometry(const UIScreen& screen) {
    UIGeometry g;
    g.rect = screen.column;
    g.screen = {0, 0, screen.canvasSize.x, screen.canvasSize.y};
    return g;
}

namespace {
// The screen rect in the parent's local space.
Rect ScreenInParent(const UIGeometry& parent) {
    // A mirrored parent swaps the two corners, hence the minimum and the absolute size. A parent
    // with a zero scale cannot be unmapped, so its own rect stands in.
    const Rect& s = parent.screen;
    const auto a = parent.xform.Unmap({s.x, s.y});
    const auto b = parent.xform.Unmap({s.x + s.width, s.y + s.height});
    if (!a || !b) return parent.rect;
    return {std::min(a->x, b->x), std::min(a->y, b->y), std::fabs(b->x - a->x), std::fabs(b->y - a->y)};
}
}  // namespace

// Along x, a parent from -360 to 360 with anchors 0 and 1, sizeDelta -40, pivot 0.5 and no offset
// gives size 680, the pivot at 0 and a rect starting at -340. Rotations add and scales multiply
// per axis, so the result stays free of skew.
UIGeometry LayoutChild(const UIGeometry& parent, const RectTransform& rt, Vec3 localScale, float localRotation) {
    const Rect p = rt.frame == RectFrame::Screen ? ScreenInParent(parent) : parent.rect;
    const Vec2 aMin{p.x + p.width * rt.anchorMin.x, p.y + p.height * rt.anchorMin.y};
    const Vec2 aMax{p.x + p.width * rt.anchorMax.x, p.y + p.height * rt.anchorMax.y};
    const Vec2 size{aMax.x - aMin.x + rt.sizeDelta.x, aMax.y - aMin.y + rt.sizeDelta.y};
    const Vec2 pivotInParent{Lerp(aMin.x, aMax.x, rt.pivot.x) + rt.anchoredPosition.x,
                             Lerp(aMin.y, aMax.y, rt.pivot.y) + rt.anchoredPosition.y};
    UIGeometry g;
    g.rect = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
    g.xform.origin = parent.xform.Map(pivotInParent);
    g.xform.rotation = parent.xform.rotation + localRotation;
    g.xform.scale = {parent.xform.scale.x * localScale.x, parent.xform.scale.y * localScale.y};
    g.screen = parent.screen;
    return g;
}

Canvas* RootCanvasOf(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

std::optional<UIGeometry> GeometryOf(const Node& node, const UIScreen& screen) {
    Canvas* canvas = RootCanvasOf(node);
    if (!canvas) return std::nullopt;
    std::vector<const Node*> chain;
    // The canvas comes from the same parent chain, so the walk always meets it. Its own rect,
    // scale and rotation are left out, while a canvas nested below it is laid out like any other
    // node.
    for (const Node* n = &node; n != &canvas->GetNode(); n = n->Parent()) chain.push_back(n);
    UIGeometry g = CanvasGeometry(screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        g = LayoutChild(g, (*it)->rect, (*it)->localScale, (*it)->localRotation);
    return g;
}

UIScreen CurrentUIScreen(Engine& engine) {
    return UIScreen::For(engine.render().ScreenWidth(), engine.render().ScreenHeight());
}

Rect ScreenRectOf(const Node& node, const UIScreen& screen) {
    const auto g = GeometryOf(node, screen);
    if (!g) return {};
    const Rect& r = g->rect;
    // All four corners are needed once the node is turned: a 100 by 100 rect at 45 degrees has a
    // box about 141 wide.
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : corners) {
        const Vec2 s = screen.ToScreen(g->xform.Map(c));
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 ScreenPointOf(const Node& node, const UIScreen& screen) {
    const auto g = GeometryOf(node, screen);
    if (!g) return {};
    return screen.ToScreen(g->xform.origin);
}

Rect ScreenRectOf(const Node& node) { return ScreenRectOf(node, CurrentUIScreen(node.GetScene().GetEngine())); }
Vec2 ScreenPointOf(const Node& node) { return ScreenPointOf(node, CurrentUIScreen(node.GetScene().GetEngine())); }

}  // namespace tess
