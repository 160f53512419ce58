#pragma once
// The drawing contract between components and the frame renderer.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Render.h"

namespace tess {

// World space: an orthographic camera maps world units to screen pixels.
struct WorldDrawContext {
    float pixelsPerUnit = 100;  // screen pixels per world unit
    Vec2 screenCenter;          // screen pixel (top-left origin) of the camera's position
    Vec2 cameraPosition;        // world x, y at the screen centre
    Vec2 ToScreen(Vec3 world) const {
        return {screenCenter.x + (world.x - cameraPosition.x) * pixelsPerUnit,
                screenCenter.y - (world.y - cameraPosition.y) * pixelsPerUnit};
    }
    struct Item {
        float z;
        uint64_t order;
        DrawQuad quad;
    };
    std::vector<Item> items;
    // Clip rectangles (screen pixels) of the enabled sprite masks this frame.
    std::vector<Rect> masks;
};

// A component that draws in world space; drawn farthest first (larger z behind).
class WorldGraphic {
public:
    virtual ~WorldGraphic() = default;
    virtual void CollectWorld(WorldDrawContext& ctx) = 0;
};

}  // namespace tess
