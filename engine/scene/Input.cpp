/*
 * Turns queued device events into a per-frame snapshot and answers key and action queries from it.
 * BeginFrame has to run before a frame's queries: it empties the per-frame sets, reads the queue
 * until a touch phase change needs a frame to itself, then adds timed repeats for held inputs.
 * Action queries match rows of the binding table through Counts and look up the frame's state.
 * Held inputs, the touch and unread events carry over to the next frame.
 */
#include "engine/scene/Input.h"

#include <algorithm>

namespace tess {
namespace {
// Frame times are sums of steps: a repeat due at 0.5 s must not slip a frame over a rounding error.
constexpr double kClockSlack = 1e-6;

bool IsAction(const Binding& b, Action a) { return b.action == a; }
}  // namespace

void Input::PressSource(const Source& s, double now) {
    pressed_.insert(s);
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.source == s; });
    // A second press without a release (an older caller that never lets go) starts the hold again.
    if (it != held_.end()) held_.erase(it);
    // The delay counts from the frame that reads the press: read at 2.0, the first repeat is due
    // at 2.5.
    held_.push_back({s, now + kRepeatDelay});
}

void Input::ReleaseSource(const Source& s) {
    std::erase_if(held_, [&](const Held& h) { return h.source == s; });
}

void Input::BeginFrame(double now) {
    pressed_.clear();
    repeated_.clear();
    consumed_.clear();
    typed_.clear();
    if (touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) touching_ = false;
    // Resetting the phase also unblocks a Move or Up that last frame left in the queue because the
    // phase was Began or Moved.
    if (touching_) touch_.phase = TouchPhase::Stationary;

    bool stop = false;
    // Down, Move and Up queued together take three frames: Began stops the loop, then Moved holds
    // back the Up, then the Up gives Ended.
    while (!queue_.empty() && !stop) {
        // This is a reference into the queue, so the event may be popped only after the switch has
        // finished with it.
        InputEvent& e = queue_.front();
        bool keep = false;  // leave the event for the next frame
        switch (e.type) {
            case InputEventType::Key: PressSource({InputDevice::Keyboard, e.text}, now); break;
            case InputEventType::KeyUp: ReleaseSource({InputDevice::Keyboard, e.text}); break;
            case InputEventType::KeyRepeat:
                // In Timed mode these events are dropped, because the loop over held_ below makes
                // the repeats and the two would mix.
                if (keyRepeat == KeyRepeatSource::Backend) repeated_.insert({InputDevice::Keyboard, e.text});
                break;
            case InputEventType::PadDown: PressSource({InputDevice::Pad, e.text}, now); break;
            case InputEventType::PadUp: ReleaseSource({InputDevice::Pad, e.text}); break;
            case InputEventType::Text: typed_ += e.text; break;
            case InputEventType::Down:
                if (down_) {  // a second press without a release: end the first one this frame
                    touch_.phase = TouchPhase::Ended;
                    down_ = false;
                    // The Down stays queued. The next frame first clears the ended touch, then
                    // reads the same event again as Began.
                    keep = stop = true;
                    break;
                }
                touching_ = true;
                down_ = true;
                touch_ = Touch{0, e.position, TouchPhase::Began};
                stop = true;
                break;
            case InputEventType::Move:
                if (!down_) break;
                if (touch_.phase == TouchPhase::Began) {  // keep the Began frame; move next frame
                    keep = stop = true;
                    break;
                }
                // The loop goes on after a Move, so several in one frame collapse into the last
                // position.
                touch_.position = e.position;
                touch_.phase = TouchPhase::Moved;
                break;
            case InputEventType::Up:
            case InputEventType::Cancel:
                if (!down_) break;
                if (touch_.phase == TouchPhase::Moved) {  // report the move first
                    keep = stop = true;
                    break;
                }
                touch_.position = e.position;
                touch_.phase = e.type == InputEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                down_ = false;
                stop = true;
                break;
        }
        if (!keep) queue_.pop_front();
    }

    // Repeats come after the queue is read, so an input released this frame no longer repeats. Pad
    // inputs are timed here in both modes.
    for (Held& h : held_) {
        if (h.source.device == InputDevice::Keyboard && keyRepeat == KeyRepeatSource::Backend) continue;
        if (now + kClockSlack < h.nextRepeat) continue;
        repeated_.insert(h.source);
        // A long frame repeats once, not in a burst.
        while (h.nextRepeat <= now + kClockSlack) h.nextRepeat += kRepeatInterval;
    }
}

Touch Input::GetTouch(int) const { return touch_; }

bool Input::Live(const Source& s, RepeatMode mode) const {
    // Consumption outranks both presses and repeats, and lasts until BeginFrame clears the set.
    if (consumed_.count(s)) return false;
    return pressed_.count(s) > 0 || (mode == RepeatMode::WithRepeats && repeated_.count(s) > 0);
}

bool Input::GetKeyDown(const std::string& key, RepeatMode mode) const {
    return Live({InputDevice::Keyboard, key}, mode);
}

bool Input::Counts(const Binding& b, const Source& s) const {
    if (b.device != s.device || b.input != s.name) return false;
    // During text entry space no longer confirms, but return still does, because its row is marked
    // Silent.
    return !(textEntry_ && b.device == InputDevice::Keyboard && b.typing == Typing::Types);
}

bool Input::ActionPressed(Action a, RepeatMode mode) const {
    for (const Binding& b : Bindings()) {
        if (!IsAction(b, a)) continue;
        const Source s{b.device, std::string(b.input)};
        if (Counts(b, s) && Live(s, mode)) return true;
    }
    return false;
}

// Reads held_ and not the per-frame sets, so consuming an action does not make it read as
// released.
bool Input::ActionHeld(Action a) const {
    for (const Held& h : held_)
        for (const Binding& b : Bindings())
            if (IsAction(b, a) && Counts(b, h.source)) return true;
    return false;
}

void Input::ConsumeAction(Action a) {
    for (const Binding& b : Bindings()) {
        if (!IsAction(b, a)) continue;
        const Source s{b.device, std::string(b.input)};
        // Spends the input, not the action: tab consumed for Next also stops counting for
        // TrayRight. Keys muted by text entry are left unspent.
        if (Counts(b, s) && Live(s, RepeatMode::WithRepeats)) consumed_.insert(s);
    }
}

bool Input::AnyActionThisFrame() const {
    for (const Binding& b : Bindings()) {
        const Source s{b.device, std::string(b.input)};
        // consumed_ is not checked, so this stays true after something has taken the action.
        if (Counts(b, s) && (pressed_.count(s) || repeated_.count(s))) return true;
    }
    return false;
}

}  // namespace tess
