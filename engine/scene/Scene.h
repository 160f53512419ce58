#pragma once
// The world of nodes: the loaded scene's root, the persistent root of objects that survive scene loads,
// the components in creation order, and deferred destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace tess {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& GetEngine() const { return *engine_; }
    Node& Root() { return *root_; }
    Node& PersistentRoot() { return *persistent_; }
    // Moves a node to the persistent root: it survives scene loads.
    void DontDestroyOnLoad(Node& node);

    Node& CreateNode(const std::string& name, Node* parent = nullptr);
    // Makes a copy of a template under parent (the scene root when null), named after the template.
    Node& Instantiate(const Prefab& prefab, Node* parent = nullptr);
    // Takes effect at the end of the frame: OnDestroy runs, the subtree is freed, and everything bound
    // to it (tweens, timed calls, routines) finds its target gone.
    void Destroy(Node* node);
    Node* Find(const std::string& name);  // depth-first over the whole tree

    // Frame steps, called by the engine.
    void StartPending();
    void UpdateAll();
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void FlushDestroyed();
    void UnloadSceneContent();  // frees everything under Root(), keeps the persistent root
    void DestroyEverything();

    // Every component in creation order (destroyed ones already removed).
    template <class F>
    void ForEachComponent(F&& f) {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i].get()) f(*c);
    }

    uint64_t NextOrder() { return nextOrder_++; }
    void Register(Component& c);

private:
    void CollectSubtree(Node& n, std::vector<Node*>& out);
    void FreeNode(Node& n);
    Engine* engine_;
    std::string name_;
    std::unique_ptr<Node> root_;
    std::unique_ptr<Node> persistent_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Node>> pendingDestroy_;
    uint64_t nextOrder_ = 1;
};

}  // namespace tess
