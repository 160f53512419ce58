/*
 * Forwards a component's timed calls and routines to the engine's shared schedulers, passing the
 * component itself as owner. That owner is what lets cancelling and stopping reach only this
 * component's entries.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace tess {

// Dereferences node_, so this and the scheduling calls below need a component already attached to
// a node.
Engine& Component::GetEngine() const { return node_->GetScene().GetEngine(); }

bool Component::IsActiveAndEnabled() const { return enabled && node_ && node_->ActiveInHierarchy(); }

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    Engine& e = GetEngine();
    // The current game time is the point the delay counts from.
    e.timers.Invoke(this, name, e.time.time(), delay, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> fn) {
    Engine& e = GetEngine();
    e.timers.InvokeRepeating(this, name, e.time.time(), delay, rate, std::move(fn));
}

void Component::CancelInvoke() { GetEngine().timers.Cancel(this); }
void Component::CancelInvoke(const std::string& name) { GetEngine().timers.Cancel(this, name); }

std::optional<double> Component::InvokeDueIn(const std::string& name) const {
    Engine& e = GetEngine();
    const auto due = e.timers.NextDue(this, name);
    if (!due) return std::nullopt;
    // The timer stores an absolute time: due at 12.5 when the clock reads 12.0 gives 0.5.
    return *due - e.time.time();
}
bool Component::IsInvoking(const std::string& name) const { return GetEngine().timers.IsInvoking(this, name); }

void Component::StartRoutine(Routine r) {
    Engine& e = GetEngine();
    // Routines receive both game time and real time, unlike the timers.
    e.routines.Start(this, std::move(r), e.time.time(), e.time.realtimeSinceStartup());
}

void Component::StopAllRoutines() { GetEngine().routines.StopAll(this); }

}  // namespace tess
