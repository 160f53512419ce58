#pragma once
// How an ad request ended, told to the requester through one of three callbacks. A listener may be
// bound to the object that made the request: once that object is gone its callbacks are skipped, so a
// late ad event never reaches a destroyed screen.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

class AppAdListener {
public:
    std::function<void()> onAdShowCompleted;
    std::function<void()> onAdError;
    std::function<void()> onAdCancel;

    AppAdListener() = default;
    // The callbacks run only while owner is alive.
    explicit AppAdListener(const tess::Object& owner) : owner_(owner.Life()), bound_(true) {}

    // Each runs a copy of its callback, so the callback may replace or clear the listener that holds it.
    // A missing callback or a dead owner is logged and skipped.
    void Completed() const { Run(onAdShowCompleted, "onAdShowCompleted"); }
    void Error() const { Run(onAdError, "onAdError"); }
    void Cancel() const { Run(onAdCancel, "onAdCancel"); }

    bool OwnerAlive() const { return !bound_ || !owner_.expired(); }

private:
    void Run(const std::function<void()>& f, const char* which) const;
    std::weak_ptr<const void> owner_;
    bool bound_ = false;
};
