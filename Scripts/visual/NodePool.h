#pragma once
// Copies of one template kept for reuse. A released copy is hidden under the pool's node and handed out
// again before a new one is made; handed out again, it starts as the template made it: the transforms,
// active flags and sprite and text looks of its nodes are put back, its tweens and delayed calls were
// stopped when it was released, and its component clears its own fields (ResetForReuse, when it has one).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/visual/PoolOptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace tess {
class SpriteRenderer;
class TextMesh;
}  // namespace tess

// How a copy and its children looked when the template had just made it.
class NodeLook {
public:
    static NodeLook Of(tess::Node& root);
    void Restore() const;

private:
    struct Part {
        tess::Ref<tess::Node> node;
        tess::Vec3 position, scale;
        float rotation = 0;
        bool active = true;
    };
    struct SpriteLook {
        tess::Ref<tess::SpriteRenderer> renderer;
        tess::Sprite sprite;
        tess::Color color;
    };
    struct TextLook {
        tess::Ref<tess::TextMesh> mesh;
        std::string text;
        tess::Color color;
    };
    std::vector<Part> parts_;
    std::vector<SpriteLook> sprites_;
    std::vector<TextLook> texts_;
};

// Stops every tween, delayed call and timed call bound to root, its children or their components.
void StopEverythingOn(tess::Node& root);

// A handle to one use of a pooled copy: empty once that use has ended, even when the copy lives on
// in a later use. Delayed steps hold these, so a step meant for a released copy never reaches its next use.
template <class T>
class PoolRef {
public:
    PoolRef() = default;
    T* get() const { return lease_.expired() ? nullptr : obj_.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    template <class>
    friend class NodePool;
    PoolRef(T* obj, std::weak_ptr<const void> lease) : obj_(obj), lease_(std::move(lease)) {}
    tess::Ref<T> obj_;
    std::weak_ptr<const void> lease_;
};

template <class T>
class NodePool {
public:
    // A free copy made ready again, else (unless only a free one will do) a new copy of prefab made under
    // home; it hangs under `parent` (nullptr: the scene's root). Null when the template makes no T.
    T* Take(const tess::Prefab& prefab, tess::Node& home, tess::Node* parent,
            PoolSource source = PoolSource::FreeOrNew) {
        Prune();
        if (!free_.empty()) {
            Entry entry = std::move(free_.front());
            free_.erase(free_.begin());
            T* obj = entry.obj.get();
            entry.look.Restore();
            if constexpr (requires { obj->ResetForReuse(); }) obj->ResetForReuse();
            if (parent != &home) obj->GetNode().SetParent(parent, false);
            entry.lease = std::make_shared<char>(0);
            inUse_.push_back(std::move(entry));
            return obj;
        }
        if (source == PoolSource::FreeOnly) return nullptr;
        tess::Node& made = home.GetScene().Instantiate(prefab, &home);
        T* obj = made.GetComponent<T>();
        if (!obj) {
            home.GetScene().Destroy(&made);
            return nullptr;
        }
        Entry entry{tess::Ref<T>(obj), NodeLook::Of(made), std::make_shared<char>(0)};
        if (parent != &home) made.SetParent(parent, false);
        inUse_.push_back(std::move(entry));
        return obj;
    }

    // Ends obj's use: everything running on it stops, it is hidden under home and kept. False when obj
    // is not in use here (already released, or never from this pool).
    bool Release(const T* obj, tess::Node& home) {
        auto it = std::find_if(inUse_.begin(), inUse_.end(), [obj](const Entry& e) { return e.obj.get() == obj; });
        if (!obj || it == inUse_.end()) return false;
        Entry entry = std::move(*it);
        inUse_.erase(it);
        if (!obj->GetNode().IsDestroyPending()) {
            Stow(entry.obj->GetNode(), home);
            entry.lease.reset();
            free_.push_back(std::move(entry));
        }
        return true;
    }

    // Ends every use, in the order they began.
    void ReleaseAll(tess::Node& home) {
        auto taken = std::move(inUse_);
        inUse_.clear();
        for (Entry& entry : taken) {
            T* live = entry.obj.get();
            if (!live || live->GetNode().IsDestroyPending()) continue;
            Stow(live->GetNode(), home);
            entry.lease.reset();
            free_.push_back(std::move(entry));
        }
    }

    // Destroys the free copies; those in use stay.
    void DestroyFree() {
        for (Entry& entry : free_)
            if (T* obj = entry.obj.get()) obj->GetNode().GetScene().Destroy(&obj->GetNode());
        free_.clear();
    }

    // The copies in use, in the order they were taken (a copy destroyed from outside is left out).
    std::vector<T*> InUse() const {
        std::vector<T*> out;
        for (const Entry& e : inUse_)
            if (T* obj = e.obj.get(); obj && !obj->GetNode().IsDestroyPending()) out.push_back(obj);
        return out;
    }
    // The free copies, next to be handed out first.
    std::vector<T*> Free() const {
        std::vector<T*> out;
        for (const Entry& e : free_)
            if (T* obj = e.obj.get()) out.push_back(obj);
        return out;
    }
    bool IsInUse(const T* obj) const {
        return obj && std::any_of(inUse_.begin(), inUse_.end(), [obj](const Entry& e) { return e.obj.get() == obj; });
    }
    // A handle to obj's current use (empty when obj is not in use here).
    PoolRef<T> Lease(T* obj) const {
        for (const Entry& e : inUse_)
            if (obj && e.obj.get() == obj) return PoolRef<T>(obj, e.lease);
        return {};
    }

private:
    struct Entry {
        tess::Ref<T> obj;
        NodeLook look;
        std::shared_ptr<const char> lease;  // present while in use; PoolRefs watch it
    };

    static void Stow(tess::Node& node, tess::Node& home) {
        StopEverythingOn(node);
        node.SetActive(false);
        node.SetParent(&home);
    }
    // Copies destroyed from outside (a scene unloading, a parent destroyed) are forgotten.
    void Prune() {
        const auto dead = [](const Entry& e) { return !e.obj || e.obj->GetNode().IsDestroyPending(); };
        free_.erase(std::remove_if(free_.begin(), free_.end(), dead), free_.end());
        inUse_.erase(std::remove_if(inUse_.begin(), inUse_.end(), [](const Entry& e) { return !e.obj; }), inUse_.end());
    }

    std::vector<Entry> inUse_;
    std::vector<Entry> free_;
};
