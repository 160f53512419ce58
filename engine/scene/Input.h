#pragma once
// Single-touch input, keys pressed this frame and the back key. Backends push raw events; the frame
// turns them into touch 0's phase for this frame. A press and a release never collapse into one
// frame: events after a phase change wait for the next frame.
#include <deque>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace tess {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Stationary;
};

enum class InputEventType { Down, Move, Up, Cancel, Key, Text };

struct InputEvent {
    InputEventType type = InputEventType::Down;
    Vec2 position;     // Down/Move/Up: screen pixels, origin bottom-left
    std::string text;  // Key: "escape", "back", "a".."z", "backspace", "return"; Text: UTF-8 typed
};

class Input {
public:
    void Push(InputEvent e) { queue_.push_back(std::move(e)); }
    // Consumes queued events for one frame.
    void BeginFrame();

    int touchCount() const { return touching_ ? 1 : 0; }
    // Only touch 0 exists; valid when touchCount() > 0.
    Touch GetTouch(int index = 0) const;
    bool GetKeyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
    bool BackKeyDown() const { return GetKeyDown("escape") || GetKeyDown("back"); }
    // Whatever is in front took the back key: it is not down for the rest of this frame.
    void ConsumeBackKey() {
        keysDown_.erase("escape");
        keysDown_.erase("back");
    }
    const std::string& TypedText() const { return typed_; }
    // Where the last touch was seen (for UI hover/press tracking).
    bool TouchBeganThisFrame() const { return touching_ && touch_.phase == TouchPhase::Began; }
    bool TouchEndedThisFrame() const {
        return touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled);
    }

private:
    std::deque<InputEvent> queue_;
    bool touching_ = false;  // a touch is reported this frame
    bool down_ = false;      // the finger is on the screen after this frame
    Touch touch_;
    std::set<std::string> keysDown_;
    std::string typed_;
};

}  // namespace tess
