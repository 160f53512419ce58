#pragma once
// The ring drawn around the focused widget: a bright band between two dark edges, a little outside the
// widget and following its outline (round for round icons, the plate's rounded corners for sliced
// plates), so it reads on dark panels and light buttons alike. Drawn over the rest of the widget's
// canvas, under the canvases drawn after it.
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/scene/Render.h"

namespace tess {

class Node;
struct UIDrawContext;

struct FocusRingStyle {
    // In canvas pixels (the ring scales with the UI, not with the widget's own pulse).
    float gap = 5;   // between the widget's edge and the ring
    float edge = 2;  // each dark edge
    float band = 5;  // the bright band
    Color bandColor = Color::White();
    Color edgeColor = Color::FromBytes(16, 8, 36, 235);
};

// The widget's outline in screen pixels: the box its image is drawn in and the radius of its corners.
struct FocusOutline {
    Rect local;  // in the node's local space
    float cornerPixels = 0;
};
FocusOutline OutlineOf(const Node& node, const UIDrawContext& ctx);

class FocusRingArt {
public:
    explicit FocusRingArt(RenderBackend& backend) : backend_(&backend) {}
    ~FocusRingArt();
    FocusRingArt(const FocusRingArt&) = delete;
    FocusRingArt& operator=(const FocusRingArt&) = delete;

    const FocusRingStyle& style() const { return style_; }
    void SetStyle(const FocusRingStyle& style);

    // The ring's quad around the node drawn with ctx's geometry; nullopt when it has no size.
    std::optional<DrawQuad> QuadFor(const Node& node, const UIDrawContext& ctx);

private:
    // The ring's corner piece as a 9-sliced texture: outer radius and the three bands in pixels.
    TextureId Texture(int radius, int edge, int band);

    void ReleaseAll();

    RenderBackend* backend_;
    FocusRingStyle style_;
    std::map<std::tuple<int, int, int>, TextureId> textures_;
};

}  // namespace tess
