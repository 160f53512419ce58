/*
 * Keeps scheduled calls in a flat list and runs the due ones against a clock value passed in by
 * the caller. Cancelling only marks an entry; the advance pass skips marked entries and those
 * whose owner has died, and removes them once its calls are done. Callbacks may therefore schedule
 * or cancel calls while it runs.
 */
#include "engine/core/Timers.h"

#include <algorithm>

namespace tess {
namespace {
constexpr double kEps = 1e-6;
}

void TimerManager::Invoke(const Object* owner, const std::string& name, double now, double delay,
                          std::function<void()> fn) {
    InvokeRepeating(owner, name, now, delay, 0, std::move(fn));
}

// A rate of 0 or less makes a one-shot call, and a negative delay counts as due now.
void TimerManager::InvokeRepeating(const Object* owner, const std::string& name, double now, double delay, double rate,
                                   std::function<void()> fn) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    if (owner) e->life = owner->Life();
    e->name = name;
    e->due = now + std::max(0.0, delay);
    e->rate = std::max(0.0, rate);
    e->order = nextOrder_++;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
}

// A null owner matches the calls that were scheduled without one.
void TimerManager::Cancel(const void* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
}

void TimerManager::Cancel(const void* owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->owner == owner && e->name == name) e->cancelled = true;
}

bool TimerManager::IsInvoking(const void* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->owner == owner && e->name == name && !e->cancelled && (!e->owner || !e->life.expired());
    });
}

bool TimerManager::IsInvoking(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->owner == owner && !e->cancelled && (!e->owner || !e->life.expired());
    });
}

std::optional<double> TimerManager::NextDue(const void* owner, const std::string& name) const {
    std::optional<double> due;
    for (const auto& e : entries_) {
        if (e->owner != owner || e->name != name || e->cancelled || (e->owner && e->life.expired())) continue;
        if (!due || e->due < *due) due = e->due;
    }
    return due;
}

void TimerManager::Advance(double now) {
    // Repeat until nothing more is due: a repeating call may be due several times after a long frame.
    for (int guard = 0; guard < 10000; ++guard) {
        // One entry is picked per round and the search starts afresh after its callback, which may
        // have changed entries_. A call scheduled with no delay can thus run in this same pass;
        // the guard ends the pass after 10000 rounds.
        std::shared_ptr<Entry> next;
        for (const auto& e : entries_) {
            if (e->cancelled || (e->owner && e->life.expired())) continue;
            if (e->due > now + kEps) continue;
            if (!next || e->due < next->due - kEps || (std::abs(e->due - next->due) <= kEps && e->order < next->order))
                next = e;
        }
        if (!next) break;
        if (next->rate > 0) {
            // Stepping from the old due time keeps the rhythm: due 1.0 with rate 0.25 at now 1.6
            // runs for 1.0, 1.25 and 1.5 and leaves 1.75.
            next->due += next->rate;
        } else {
            // Marked before the call, so IsInvoking no longer counts this entry inside its own
            // callback.
            next->cancelled = true;
        }
        auto fn = next->fn;  // the call may cancel or reschedule itself
        if (fn) fn();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) {
                                      return e->cancelled || (e->owner && e->life.expired());
                                  }),
                   entries_.end());
}

}  // namespace tess
