/*
 * Computes world transforms through the parent chain and keeps ownership intact as nodes move.
 * World values are not cached: Position, LossyScale and Rotation recurse to the top on each call,
 * so they follow a parent's changes at once but cost more with depth. SetPosition and SetParent
 * invert that composition to get local values. A parent owns its children while parent_ is a plain
 * back pointer, so the two must change together.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace tess {
Node::Node(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), order_(scene.NextOrder()) {}

Node::~Node() {
    // Children first, then components, so nothing outlives what it hangs on.
    children_.clear();
    // Left to themselves, members die in reverse order of declaration, which would take
    // components_ before children_.
    components_.clear();
}

Vec3 Node::Position() const {
    if (!parent_) return localPosition;
    const Vec3 pp = parent_->Position();
    const Vec3 ps = parent_->LossyScale();
    // The offset is scaled first and rotated second. With an unrotated parent at x 10 and scale 2,
    // local x 1 lands at world x 12.
    const Vec2 off = Rotate({localPosition.x * ps.x, localPosition.y * ps.y}, parent_->Rotation());
    return {pp.x + off.x, pp.y + off.y, pp.z + localPosition.z * ps.z};
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec3 pp = parent_->Position();
    const Vec3 ps = parent_->LossyScale();
    // Undoes Position in reverse order: subtract, rotate back, then divide by scale, so world x 12
    // becomes (12 - 10) / 2 = 1.
    const Vec2 off = Rotate({world.x - pp.x, world.y - pp.y}, -parent_->Rotation());
    // An axis the parent scales to zero cannot be inverted; its local value becomes 0, which
    // avoids dividing by zero.
    localPosition = {ps.x != 0 ? off.x / ps.x : 0, ps.y != 0 ? off.y / ps.y : 0,
                     ps.z != 0 ? (world.z - pp.z) / ps.z : 0};
}

Vec3 Node::LossyScale() const {
    if (!parent_) return localScale;
    const Vec3 ps = parent_->LossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

// Angles are summed without wrapping, so 350 under 20 reads 370.
float Node::Rotation() const { return parent_ ? parent_->Rotation() + localRotation : localRotation; }

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) { active_ = active; }

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!newParent) newParent = &scene_->Root();
    if (newParent == parent_ || newParent == this) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read before parent_ changes, since they are computed through it.
    const Vec3 world = Position();
    const Vec3 worldScale = LossyScale();
    const float worldRot = Rotation();
    std::unique_ptr<Node> self = parent_ ? parent_->DetachChild(this) : nullptr;
    // A node without a parent has no owner to take it from, so it stays where it is.
    if (!self) return;
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) {
        SetPosition(world);
        const Vec3 ps = newParent->LossyScale();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
        localRotation = worldRot - newParent->Rotation();
    }
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves out before the erase; erasing a slot that still owned the child would
    // destroy it.
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    return out;
}

Node& Node::CreateChild(const std::string& childName) { return scene_->CreateNode(childName, this); }

Node* Node::Find(const std::string& childName) {
    // A match deep under an earlier child wins over a later direct child.
    for (auto& c : children_) {
        if (c->name == childName) return c.get();
        if (Node* n = c->Find(childName)) return n;
    }
    return nullptr;
}

// Matches one level per part and never backtracks: if the first child named "A" has no "B", "A/B"
// gives null even when a second "A" has one.
Node* Node::FindPath(const std::string& path) {
    Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.node_ = this;
    components_.push_back(std::move(c));
    scene_->Register(ref);
    // Awake comes last, so the component already has its node, is in the node's list and is
    // registered. ref survives the move because only the pointer changes hands.
    ref.Awake();
}

}  // namespace tess
