#pragma once
// Orthographic camera looking along the depth axis; the first enabled camera tagged "MainCamera"
// draws the world.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 6.4f;  // half the visible height in world units
    Color backgroundColor = Color::Black();

    // Screen pixels (origin bottom-left) <-> world.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float PixelsPerUnit() const;  // screen pixels per world unit
    int PixelWidth() const;
    int PixelHeight() const;

    // The camera that draws the world in this scene, or null.
    static Camera* Main(Scene& scene);
};

}  // namespace tess
