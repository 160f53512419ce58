#pragma once
// 2D colliders and the ray cast the touch loop uses (a zero direction makes it a point test).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tess {

class Scene;

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};  // local units, scaled by the node's world scale
    Vec2 offset{0, 0};
    bool ContainsWorldPoint(Vec2 p) const;
    Rect WorldBounds() const;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Node* node = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The collider hit first from origin along direction within distance, on a layer in layerMask
    // (bit 1 << layer). With a zero direction: the front-most collider under the point (smallest z,
    // then the latest made).
    static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask);
};

}  // namespace tess
