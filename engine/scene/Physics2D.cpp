/*
 * Answers ray and point queries against a scene's enabled box colliders. Raycast gathers them from
 * both root trees on each call, filters by layer, measures each world box and keeps one winner:
 * the nearest, then the lowest z, then the most recently created node. Boxes stay axis-aligned, as
 * node rotation is not applied to them.
 */
#include "engine/scene/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace tess {

Rect BoxCollider2D::WorldBounds() const {
    const Vec3 p = GetNode().Position();
    const Vec3 s = GetNode().LossyScale();
    // A mirrored node has negative scale; abs keeps the size positive, so size 3 at scale -2 is 6
    // wide. The offset below keeps its sign and mirrors with the node.
    const float w = std::abs(size.x * s.x), h = std::abs(size.y * s.y);
    const float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 p) const { return WorldBounds().Contains(p); }

namespace {
void Collect(Node& n, std::vector<BoxCollider2D*>& out) {
    if (!n.activeSelf()) return;
    for (auto& c : n.Components())
        if (auto* b = dynamic_cast<BoxCollider2D*>(c.get()); b && b->enabled) out.push_back(b);
    for (auto& ch : n.Children()) Collect(*ch, out);
}

// Distance along the ray where it enters the box, or -1.
float EnterDistance(const Rect& r, Vec2 o, Vec2 d, float maxDist) {
    // t0 to t1 is the stretch of ray inside the slabs tested so far. Box x 2..4, y -1..1, seen
    // from the origin along +x, narrows it to 2..4 and returns 2. An origin inside the box returns
    // 0.
    float t0 = 0, t1 = maxDist;
    const float lo[2] = {r.x, r.y}, hi[2] = {r.x + r.width, r.y + r.height};
    const float org[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this axis would divide by nearly zero; it can only hit if it starts
        // between the two sides.
        if (std::abs(dir[a]) < 1e-9f) {
            if (org[a] < lo[a] || org[a] > hi[a]) return -1;
            continue;
        }
        float ta = (lo[a] - org[a]) / dir[a], tb = (hi[a] - org[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return -1;
    }
    return t0;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<BoxCollider2D*> all;
    Collect(scene.Root(), all);
    Collect(scene.PersistentRoot(), all);
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    RaycastHit2D best;
    float bestDist = std::numeric_limits<float>::infinity();
    float bestZ = std::numeric_limits<float>::infinity();
    uint64_t bestOrder = 0;
    for (BoxCollider2D* b : all) {
        Node& n = b->GetNode();
        // The layer is a bit position: layer 3 needs bit value 8 in the mask.
        if (!(layerMask & (1 << n.layer))) continue;
        float dist = 0;
        // A zero direction makes this a point query: distance is ignored and dist stays 0, so z
        // and creation order pick the winner.
        if (len < 1e-9f) {
            if (!b->ContainsWorldPoint(origin)) continue;
        } else {
            // Normalising makes the result and the limit world units, whatever the length of
            // direction.
            dist = EnterDistance(b->WorldBounds(), origin, {direction.x / len, direction.y / len}, distance);
            if (dist < 0) continue;
        }
        const float z = n.Position().z;
        // Differences up to 1e-6 count as ties, so rounding does not override the z and creation
        // order rules.
        const bool better = dist < bestDist - 1e-6f ||
                            (std::abs(dist - bestDist) <= 1e-6f &&
                             (z < bestZ - 1e-6f || (std::abs(z - bestZ) <= 1e-6f && n.CreationOrder() > bestOrder)));
        if (!best.collider || better) {
            best = {b, &n};
            bestDist = dist;
            bestZ = z;
            bestOrder = n.CreationOrder();
        }
    }
    return best;
}

}  // namespace tess
