/*
 * Owns the two node trees and drives the components in them. Nodes enter through CreateNode and
 * components through Register; StartPending must have started a component before UpdateAll will
 * run it. Destroy only queues a node, and FlushDestroyed later runs the OnDestroy calls and frees
 * the memory. The component list holds weak refs, so the frame steps skip entries whose object is
 * gone, and the list is compacted afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace tess {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    root_ = std::make_unique<Node>(*this, "SceneRoot");
    persistent_ = std::make_unique<Node>(*this, "DontDestroyOnLoad");
}

// Runs before the members are destroyed, so OnDestroy still finds both roots in place.
Scene::~Scene() { DestroyEverything(); }

Node& Scene::CreateNode(const std::string& name, Node* parent) {
    Node* p = parent ? parent : root_.get();
    auto n = std::make_unique<Node>(*this, name);
    Node& ref = *n;
    ref.parent_ = p;
    // Copied once at creation: setting isUI on the parent later does not reach this child.
    ref.isUI = p->isUI;
    p->children_.push_back(std::move(n));
    return ref;
}

Node& Scene::Instantiate(const Prefab& prefab, Node* parent) {
    Node& n = CreateNode(prefab.name, parent);
    if (prefab.build) prefab.build(n);
    return n;
}

void Scene::DontDestroyOnLoad(Node& node) { node.SetParent(persistent_.get()); }

void Scene::Destroy(Node* node) {
    if (!node || node == root_.get() || node == persistent_.get() || node->destroyPending_) return;
    // The flag keeps a node from being queued twice.
    node->destroyPending_ = true;
    pendingDestroy_.push_back(Ref<Node>(node));
}

Node* Scene::Find(const std::string& name) {
    // The persistent tree goes first, so a surviving node wins over one of the same name in the
    // loaded scene.
    if (Node* n = persistent_->Find(name)) return n;
    return root_->Find(name);
}

void Scene::Register(Component& c) {
    c.order_ = NextOrder();
    components_.push_back(Ref<Component>(&c));
}

void Scene::StartPending() {
    // The size is read again on each pass, so components added by a Start call are reached in this
    // same loop.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is logged once and not tried again.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log::Error(std::string("Start failed: ") + e.what());
        }
    }
}

void Scene::UpdateAll() {
    const size_t n = components_.size();  // components added this frame wait for their Start
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c || !c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Error(std::string("Update failed: ") + e.what());
        }
    }
    // Compacted only after the loop, since erasing inside it would shift the indices.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const Ref<Component>& r) { return !r; }),
                      components_.end());
}

// Unlike UpdateAll, this also reaches components that are inactive or not yet started.
void Scene::ApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->destroyed_) c->OnApplicationPause(paused);
    }
}

void Scene::ApplicationFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && !c->destroyed_) c->OnApplicationFocus(focused);
    }
}

void Scene::CollectSubtree(Node& n, std::vector<Node*>& out) {
    out.push_back(&n);
    for (auto& c : n.children_) CollectSubtree(*c, out);
}

// OnDestroy runs over the collected subtree, parents before children, while those nodes are still
// in memory; only then is the subtree cut from its parent.
void Scene::FreeNode(Node& n) {
    std::vector<Node*> subtree;
    CollectSubtree(n, subtree);
    for (Node* s : subtree) {
        for (auto& c : s->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                Log::Error(std::string("OnDestroy failed: ") + e.what());
            }
        }
    }
    if (Node* p = n.parent_) p->DetachChild(&n);  // the returned owner frees the subtree here
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the list is empty.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<Ref<Node>> batch;
        // Leaves an empty list for Destroy calls made by OnDestroy, so the batch does not change
        // while it is walked. A node already freed with its ancestor has a null ref and is
        // skipped. Whatever remains after 16 rounds waits for the next call.
        batch.swap(pendingDestroy_);
        for (auto& ref : batch)
            if (Node* n = ref.get()) FreeNode(*n);
    }
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const Ref<Component>& r) { return !r; }),
                      components_.end());
}

void Scene::UnloadSceneContent() {
    pendingDestroy_.clear();
    while (!root_->children_.empty()) FreeNode(*root_->children_.back());
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const Ref<Component>& r) { return !r; }),
                      components_.end());
}

void Scene::DestroyEverything() {
    if (!root_) return;
    UnloadSceneContent();
    while (!persistent_->children_.empty()) FreeNode(*persistent_->children_.back());
    components_.clear();
}

}  // namespace tess
