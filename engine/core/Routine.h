#pragma once
// Frame-spread routines as C++20 coroutines: a routine runs at once up to its first wait, then
// resumes when the wait is over. A routine dies with its owner without being resumed again.
//
//   Routine Share() { co_await WaitForEndOfFrame{}; ...; co_await WaitForSeconds{0.5}; ... }
//   engine.routines.Start(this, Share());
//
// GCC 12 may free a temporary awaiter's captures too early inside co_await; with a predicate that
// captures anything, name the awaiter first: `auto done = WaitUntil(...); co_await done;`.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace tess {

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double amount = 0;  // seconds to wait, turned into a due time by the runner
        std::function<bool()> until;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_{};
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
        h.promise().until = until;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// yield to the next frame's update
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// after the frame has been drawn
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// game-time seconds
inline detail::WaitAwaiter WaitForSeconds(double s) { return {WaitKind::Seconds, s, {}}; }
// real-time seconds
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) { return {WaitKind::Realtime, s, {}}; }
// checked once per frame after updates (a web transfer: WaitUntil([r]{ return r->done; }))
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

class RoutineRunner {
public:
    ~RoutineRunner();
    // Starts routine r owned by owner (nullptr: owned by the engine) and runs it to its first wait.
    void Start(const Object* owner, Routine r, double gameNow, double realNow);
    void StopAll(const void* owner);
    // Resumes everything whose wait is over, except end-of-frame waits.
    void ResumeUpdates(double gameNow, double realNow);
    void ResumeEndOfFrame(double gameNow, double realNow);
    size_t Count() const { return items_.size(); }

private:
    struct Item {
        Routine::Handle h;
        const void* owner = nullptr;
        std::weak_ptr<const void> life;
        bool hasOwner = false;
        double due = 0;
        bool running = false;
    };
    void Step(Item& item, double gameNow, double realNow);
    void Arm(Item& item, double gameNow, double realNow);
    void Sweep();
    std::vector<std::shared_ptr<Item>> items_;
};

}  // namespace tess
