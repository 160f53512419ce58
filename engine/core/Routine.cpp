/*
 * Owns coroutine frames and drives them from two passes per frame. A started routine is stepped at
 * once; each step runs it to its next co_await, which leaves a wait kind in the promise, and the
 * update or end-of-frame pass resumes it when that wait is over. The sweep then destroys finished
 * and orphaned frames but leaves a running one alone.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tess {

// Returning from here takes the coroutine to its final suspend, so after logging it counts as done
// and a later sweep frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineRunner::~RoutineRunner() {
    for (auto& it : items_)
        if (it->h) it->h.destroy();
}

void RoutineRunner::Start(const Object* owner, Routine r, double gameNow, double realNow) {
    auto item = std::make_shared<Item>();
    item->h = r.Release();
    if (!item->h) return;
    item->owner = owner;
    // A default weak_ptr also reports expired, so this flag tells an ownerless routine from one
    // whose owner has died.
    item->hasOwner = owner != nullptr;
    if (owner) item->life = owner->Life();
    items_.push_back(item);
    Step(*item, gameNow, realNow);
}

void RoutineRunner::Step(Item& item, double gameNow, double realNow) {
    if (!item.h || item.h.done() || item.running) return;
    item.running = true;
    item.h.promise().wait = WaitKind::None;
    item.h.resume();
    item.running = false;
    if (!item.h.done()) Arm(item, gameNow, realNow);
}

// Waits count from the step that suspended: Seconds 0.5 at game time 2.0 falls due at 2.5.
void RoutineRunner::Arm(Item& item, double gameNow, double realNow) {
    auto& p = item.h.promise();
    if (p.wait == WaitKind::Seconds) item.due = gameNow + p.amount;
    if (p.wait == WaitKind::Realtime) item.due = realNow + p.amount;
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto& it : items_) {
        // Only a suspended coroutine may be destroyed, so a routine that calls this from its own
        // body is passed over.
        if (it->owner == owner && it->h && !it->running) {
            it->h.destroy();
            it->h = {};
        }
    }
    Sweep();
}

void RoutineRunner::ResumeUpdates(double gameNow, double realNow) {
    // A resumed routine may start or stop others and so change items_; the copy keeps the
    // iteration valid, and routines started meanwhile wait for a later pass.
    const auto snapshot = items_;
    for (const auto& it : snapshot) {
        if (!it->h || it->h.done()) continue;
        if (it->hasOwner && it->life.expired()) continue;
        auto& p = it->h.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Seconds: ready = gameNow + 1e-6 >= it->due; break;
            case WaitKind::Realtime: ready = realNow + 1e-6 >= it->due; break;
            case WaitKind::Until: ready = !p.until || p.until(); break;
            default: break;
        }
        if (ready) Step(*it, gameNow, realNow);
    }
    Sweep();
}

void RoutineRunner::ResumeEndOfFrame(double gameNow, double realNow) {
    const auto snapshot = items_;
    for (const auto& it : snapshot) {
        if (!it->h || it->h.done()) continue;
        if (it->hasOwner && it->life.expired()) continue;
        if (it->h.promise().wait == WaitKind::EndOfFrame) Step(*it, gameNow, realNow);
    }
    Sweep();
}

void RoutineRunner::Sweep() {
    for (auto& it : items_) {
        if (!it->h || it->running) continue;
        if (it->h.done() || (it->hasOwner && it->life.expired())) {
            it->h.destroy();
            it->h = {};
        }
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const std::shared_ptr<Item>& it) { return !it->h; }),
                 items_.end());
}

}  // namespace tess
