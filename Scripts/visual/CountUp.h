#pragma once
// A number that counts to a new value over a fixed time, as the score and best labels do. A new count
// replaces a running one and starts from the value shown. It belongs to one component (a member of it):
// the count is a tween bound to that component and does nothing once the component is gone.
#include <functional>
#include <string>

#include "engine/core/Tween.h"

namespace tess {
class Component;
}

// A display that writes the value into the text `text` points to. `text` is a field of the owner, read
// at every step, so the layout may set it after the count is made.
template <class TextPointer>
std::function<void(int)> ShowInText(const TextPointer& text) {
    return [&text](int v) {
        if (text) text->text = std::to_string(v);
    };
}

class CountUp {
public:
    // display shows a value (a label's text); it runs on every step of a count.
    CountUp(tess::Component& owner, double seconds, std::function<void(int)> display);
    CountUp(const CountUp&) = delete;
    CountUp& operator=(const CountUp&) = delete;

    int Value() const { return value_; }
    // The value, shown at once.
    void Show(int value);
    // The value the next count starts from; the display follows with that count.
    void SetValue(int value) { value_ = value; }
    // Counts from the value shown to target; the count's tween, for a completion or a delay.
    tess::Tween& CountTo(int target);
    const tess::TweenRef& Running() const { return running_; }

private:
    tess::Component& owner_;
    double seconds_;
    std::function<void(int)> display_;
    int value_ = 0;
    tess::TweenRef running_;
};
