/*
 * Turns a scene into one flat list of quads and hands it to the backend. Collect walks both node
 * trees for mask rectangles, walks them again for world graphics, sorts the gathered items by
 * depth, and lets the UI pass append after them. Draw wraps this in BeginFrame and EndFrame,
 * reusing ctx_ and quads_ from frame to frame.
 */
#include "engine/scene/FrameRenderer.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/UIDraw.h"
#include "engine/scene/ui/UIEvents.h"

namespace tess {

void FrameRenderer::CollectMasks(Node& n, WorldDrawContext& ctx) {
    // Returning here drops the whole subtree. Testing only activeSelf is enough because the walk
    // comes down from a root.
    if (!n.activeSelf() || n.isUI) return;
    if (auto* m = n.GetComponent<SpriteMask>(); m && m->enabled) ctx.masks.push_back(m->ScreenRect(ctx));
    for (auto& c : n.Children()) CollectMasks(*c, ctx);
}

void FrameRenderer::CollectWorld(Node& n, WorldDrawContext& ctx) {
    if (!n.activeSelf() || n.isUI) return;
    for (auto& c : n.Components()) {
        if (!c->enabled) continue;
        if (auto* g = dynamic_cast<WorldGraphic*>(c.get())) g->CollectWorld(ctx);
    }
    for (auto& c : n.Children()) CollectWorld(*c, ctx);
}

void FrameRenderer::Collect(Scene& scene, std::vector<DrawQuad>& out, Color* clear) {
    out.clear();
    ctx_.items.clear();
    ctx_.masks.clear();
    if (Camera* cam = Camera::Main(scene)) {
        if (clear) *clear = cam->backgroundColor;
        ctx_.pixelsPerUnit = cam->PixelsPerUnit();
        ctx_.screenCenter = {backend_->ScreenWidth() / 2.0f, backend_->ScreenHeight() / 2.0f};
        const Vec3 p = cam->GetNode().Position();
        ctx_.cameraPosition = {p.x, p.y};
        // Masks from both trees go into ctx_ before any graphic collects, since a graphic may sit
        // earlier in the tree than a mask.
        CollectMasks(scene.Root(), ctx_);
        CollectMasks(scene.PersistentRoot(), ctx_);
        CollectWorld(scene.Root(), ctx_);
        CollectWorld(scene.PersistentRoot(), ctx_);
        // The sort is stable, so items equal in both z and order keep the sequence in which they
        // were pushed.
        std::stable_sort(ctx_.items.begin(), ctx_.items.end(),
                         [](const WorldDrawContext::Item& a, const WorldDrawContext::Item& b) {
                             if (a.z != b.z) return a.z > b.z;
                             return a.order < b.order;
                         });
        out.reserve(ctx_.items.size());
        for (auto& it : ctx_.items) out.push_back(it.quad);
    }
    // This runs without a main camera too: the list then holds only UI and the caller's clear
    // colour stays untouched.
    CollectUIDraws(scene, *backend_, out, focusSource_ ? focusSource_->FocusRingNode() : nullptr, &focusRing_);
}

void FrameRenderer::Draw(Scene& scene) {
    Color clear = Color::Black();
    Collect(scene, quads_, &clear);
    backend_->BeginFrame(clear);
    for (const DrawQuad& q : quads_) backend_->Draw(q);
    backend_->EndFrame();
}

}  // namespace tess
