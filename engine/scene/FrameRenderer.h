#pragma once
// Builds the frame's draw list: the world through the main camera (farthest first, ties in creation
// order), then every UI canvas on top.
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Render.h"
#include "engine/scene/ui/FocusRing.h"

namespace tess {

class Node;
class Scene;
class UIEvents;

class FrameRenderer {
public:
    explicit FrameRenderer(RenderBackend& backend) : backend_(&backend), focusRing_(backend) {}
    // Where the focus ring is, if it shows.
    void SetFocusSource(const UIEvents* events) { focusSource_ = events; }
    FocusRingArt& focusRing() { return focusRing_; }
    // Collects and draws the frame (BeginFrame .. EndFrame).
    void Draw(Scene& scene);
    // Collects without drawing (tests and benchmarks).
    void Collect(Scene& scene, std::vector<DrawQuad>& out, Color* clear = nullptr);

private:
    void CollectMasks(Node& n, WorldDrawContext& ctx);
    void CollectWorld(Node& n, WorldDrawContext& ctx);
    RenderBackend* backend_;
    FocusRingArt focusRing_;
    const UIEvents* focusSource_ = nullptr;
    WorldDrawContext ctx_;
    std::vector<DrawQuad> quads_;
};

}  // namespace tess
