#pragma once
// Rectangle layout of UI nodes. Each node has its own local space: origin at its pivot, y up, in canvas
// pixels. A child's anchors are fractions of its parent's rect; its pivot lands at the anchor point
// (the pivot-weighted point between anchorMin and anchorMax) plus anchoredPosition, and its size is the
// anchor span plus sizeDelta. The node's localScale and localRotation then apply about its pivot and
// carry down to its children. Canvas space has its origin at the bottom-left of the screen.
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace tess {

class Canvas;
class Engine;

// Maps a node's local space to canvas space: rotate, scale, then move to origin (no skew).
struct UIXform {
    Vec2 origin{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    Vec2 Map(Vec2 local) const;
    // Canvas point to local space; nullopt when a scale is zero.
    std::optional<Vec2> Unmap(Vec2 canvasPoint) const;
};

struct UIGeometry {
    UIXform xform;
    Rect rect;    // in the node's local space (x, y is the lower-left corner)
    Rect screen;  // the whole screen in canvas space, for children framed by it
};

// Canvas pixels to screen pixels (top-left origin, y down) and back.
struct UIScreen {
    float scale = 1;  // screen pixels per canvas pixel
    float screenHeight = 1280;
    Vec2 canvasSize{720, 1280};
    Rect column{0, 0, 720, 1280};  // the game column in canvas pixels
    static UIScreen For(int screenWidth, int screenHeight);
    Vec2 ToScreen(Vec2 canvasPoint) const { return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale}; }
    Vec2 ToCanvas(Vec2 screenTopLeft) const {
        return {screenTopLeft.x / scale, (screenHeight - screenTopLeft.y) / scale};
    }
};

// The canvas node's own geometry: the game column, in canvas space (origin at the screen's lower-left
// corner).
UIGeometry CanvasGeometry(const UIScreen& screen);
// A child laid out inside its parent (or, framed by the screen, inside the whole screen as the
// parent's space sees it; a turned parent is not allowed for).
UIGeometry LayoutChild(const UIGeometry& parent, const RectTransform& rt, Vec3 localScale, float localRotation);

// The outermost canvas above (or on) the node, or null when it is not under one.
Canvas* RootCanvasOf(const Node& node);
// The node's geometry under its root canvas; nullopt when it is not under one.
std::optional<UIGeometry> GeometryOf(const Node& node, const UIScreen& screen);

// Axis-aligned screen box (top-left origin) of the node's rect, and the screen point of its pivot, on
// the running engine's screen (720 x 1280 without one). A node outside any canvas gives an empty box
// at the origin.
Rect ScreenRectOf(const Node& node);
Vec2 ScreenPointOf(const Node& node);
Rect ScreenRectOf(const Node& node, const UIScreen& screen);
Vec2 ScreenPointOf(const Node& node, const UIScreen& screen);

// The screen engine draws to.
UIScreen CurrentUIScreen(Engine& engine);

}  // namespace tess
