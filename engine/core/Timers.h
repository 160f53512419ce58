#pragma once
// Game-time timed calls (Invoke, InvokeRepeating, CancelInvoke) bound to an owner; they follow the
// scaled game clock and die with their owner.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace tess {

class TimerManager {
public:
    void Invoke(const Object* owner, const std::string& name, double now, double delay, std::function<void()> fn);
    void InvokeRepeating(const Object* owner, const std::string& name, double now, double delay, double rate,
                         std::function<void()> fn);
    void Cancel(const void* owner);                           // every call of owner
    void Cancel(const void* owner, const std::string& name);  // the calls of that name
    bool IsInvoking(const void* owner, const std::string& name) const;
    bool IsInvoking(const void* owner) const;
    // Game time at which the earliest live call of that name is next due; nullopt without one.
    std::optional<double> NextDue(const void* owner, const std::string& name) const;

    // Runs every call that is due at game time `now`, in due order (ties in scheduling order).
    void Advance(double now);
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        const void* owner = nullptr;
        std::weak_ptr<const void> life;
        std::string name;
        double due = 0, rate = 0;
        uint64_t order = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace tess
