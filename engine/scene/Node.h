#pragma once
// The transform tree. A node owns its children and its components; a scene owns its root node.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace tess {

class Component;
class Scene;

// What a UI node's anchors are fractions of. A canvas lays its children out in the game column (the
// 9:16 design area, centred in a window wider than that); Screen is for what must cover the whole
// window, such as backdrops, curtains and backgrounds.
enum class RectFrame { Parent, Screen };

// Layout data of a node that lives under a UI canvas (anchors are fractions of the parent's rect).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    RectFrame frame = RectFrame::Parent;
};

class Node : public Object {
public:
    Node(Scene& scene, std::string name);
    ~Node() override;

    std::string name;
    std::string tag;
    int layer = 0;

    // Transform relative to the parent.
    Vec3 localPosition{0, 0, 0};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about the depth axis

    RectTransform rect;  // used by nodes under a canvas
    bool isUI = false;

    // World transform (the parent chain composed; scale ignores rotation skew, as the game needs).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float Rotation() const;
    void SetLocalScale(float s) { localScale = {s, s, s}; }

    bool activeSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Node* Parent() const { return parent_; }
    // Moves this node under newParent (nullptr: the scene root), keeping its world position by default.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node& CreateChild(const std::string& childName);
    Node* Find(const std::string& childName);           // depth-first, this node excluded
    Node* FindPath(const std::string& slashSeparated);  // "Frame/Button"

    Scene& GetScene() const { return *scene_; }
    bool IsDestroyPending() const { return destroyPending_; }
    uint64_t CreationOrder() const { return order_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    std::unique_ptr<Node> DetachChild(Node* child);

    Scene* scene_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyPending_ = false;
    uint64_t order_;
};

// A template: the name its copies get and the function that builds one under a parent.
struct Prefab {
    std::string name;
    std::function<void(Node& made)> build;  // fills an already created, already named node
};

}  // namespace tess
