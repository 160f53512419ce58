/*
 * Runs an integer tween that reads and writes value_, so the number shown and the start of the
 * next count are one field.
 */
#include "Scripts/visual/CountUp.h"

#include <utility>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tweens.h"

CountUp::CountUp(tess::Component& owner, double seconds, std::function<void(int)> display)
    : owner_(owner), seconds_(seconds), display_(std::move(display)) {}

void CountUp::Show(int value) {
    value_ = value;
    if (display_) display_(value);
}

tess::Tween& CountUp::CountTo(int target) {
    // Stopped first, or the old and new tweens would both write value_.
    running_.Kill();
    // This count is a member of its owner: while the owner lives, so does this.
    tess::Ref<tess::Component> owner(&owner_);
    tess::Tween& t = tess::tw::Int([this, owner] { return owner ? value_ : 0; },
                                   [this, owner](int v) {
                                       if (owner) Show(v);
                                   },
                                   target, seconds_, owner_);
    // Kept so that the next CountTo can stop this one.
    running_ = tess::TweenRef(t.shared_from_this());
    return t;
}
