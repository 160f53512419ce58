/*
 * Converts between screen pixels and world units around the camera node's position, and finds the
 * main camera by walking the scene's nodes. Both conversions share PixelsPerUnit, so they undo
 * each other.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace tess {

int Camera::PixelWidth() const { return GetEngine().render().ScreenWidth(); }
int Camera::PixelHeight() const { return GetEngine().render().ScreenHeight(); }

float Camera::PixelsPerUnit() const {
    const int h = PixelHeight();
    // A screen 1280 high with size 6.4 gives 1280 / 12.8 = 100 pixels per unit; a non-positive
    // size falls back to 1.
    return orthographicSize > 0 ? h / (2.0f * orthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float ppu = PixelsPerUnit();
    const Vec3 c = GetNode().Position();
    // The input z is a distance from the camera along the depth axis, not a pixel value.
    return {c.x + (screen.x - PixelWidth() / 2.0f) / ppu, c.y + (screen.y - PixelHeight() / 2.0f) / ppu,
            c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float ppu = PixelsPerUnit();
    const Vec3 c = GetNode().Position();
    return {PixelWidth() / 2.0f + (world.x - c.x) * ppu, PixelHeight() / 2.0f + (world.y - c.y) * ppu, world.z - c.z};
}

namespace {
Camera* FindCamera(Node& n) {
    // An inactive node hides its whole subtree from the search.
    if (!n.activeSelf()) return nullptr;
    if (auto* cam = n.GetComponent<Camera>(); cam && cam->enabled && n.tag == "MainCamera") return cam;
    for (auto& c : n.Children())
        if (Camera* cam = FindCamera(*c)) return cam;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(Scene& scene) {
    // The scene's own nodes win over the persistent ones.
    if (Camera* c = FindCamera(scene.Root())) return c;
    return FindCamera(scene.PersistentRoot());
}

}  // namespace tess
