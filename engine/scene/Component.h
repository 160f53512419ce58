#pragma once
// Components hang on nodes and receive the engine's calls. Awake runs when the component is added,
// Start before its first Update (once its node is active), Update once per frame while active and
// enabled, OnDestroy when its node is freed at the end of the frame.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace tess {

class Engine;
class Node;

class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The window lost or regained the keyboard focus (another window came in front).
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

    Node& GetNode() const { return *node_; }
    Engine& GetEngine() const;
    bool enabled = true;
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    // Game-time timed calls bound to this component (they die with it).
    void Invoke(const std::string& name, double delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    // Seconds of game time until the named call is next due; nullopt when none is pending.
    std::optional<double> InvokeDueIn(const std::string& name) const;
    bool IsInvoking(const std::string& name) const;
    // A frame-spread routine owned by this component.
    void StartRoutine(Routine r);
    void StopAllRoutines();

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
    uint64_t order_ = 0;
};

}  // namespace tess
