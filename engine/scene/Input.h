#pragma once
// Single-touch input, keys and controller buttons, and the actions they stand for. Backends push raw
// events; the frame turns them into touch 0's phase for this frame and the inputs pressed, repeating
// and held. A touch press and release never collapse into one frame: events after a touch phase
// change wait for the next frame.
//
// Holding an input repeats it: after kRepeatDelay, then every kRepeatInterval, measured on the clock
// the frame is given (so on the manual clock a repeat lands on an exact frame). Keyboard repeats come
// from the desktop instead when keyRepeat is Backend (the SDL build: the player's own settings).
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/InputActions.h"

namespace tess {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Stationary;
};

enum class InputEventType {
    Down,  // touch 0
    Move,
    Up,
    Cancel,
    Key,        // a key went down (text: its name, see IsKeyName)
    KeyUp,      // and came up
    KeyRepeat,  // the desktop repeats a held key
    PadDown,    // a controller input went down (text: its name, see IsPadButtonName)
    PadUp,
    Text,  // UTF-8 typed
};

struct InputEvent {
    InputEventType type = InputEventType::Down;
    Vec2 position;     // Down/Move/Up: screen pixels, origin bottom-left
    std::string text;  // keys and pad inputs: the name; Text: what was typed
};

// Whether a query counts an input's repeats or only the frame it went down.
enum class RepeatMode { FirstPressOnly, WithRepeats };
// Where held keys' repeats come from.
enum class KeyRepeatSource { Timed, Backend };

class Input {
public:
    static constexpr double kRepeatDelay = 0.5;
    static constexpr double kRepeatInterval = 1.0 / 30;

    void Push(InputEvent e) { queue_.push_back(std::move(e)); }
    // Consumes queued events for the frame that starts at `now` (seconds on the frame clock).
    void BeginFrame(double now);

    KeyRepeatSource keyRepeat = KeyRepeatSource::Timed;

    int touchCount() const { return touching_ ? 1 : 0; }
    // Only touch 0 exists; valid when touchCount() > 0.
    Touch GetTouch(int index = 0) const;
    bool TouchBeganThisFrame() const { return touching_ && touch_.phase == TouchPhase::Began; }
    bool TouchEndedThisFrame() const {
        return touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled);
    }

    // The key went down this frame (or, WithRepeats, repeated). Raw keys are for text editing and
    // developer tools; play and menus ask for actions.
    bool GetKeyDown(const std::string& key, RepeatMode mode = RepeatMode::FirstPressOnly) const;
    // The back action: Escape, the system back key, the controller's B.
    bool BackKeyDown() const { return ActionPressed(Action::Back); }
    // Whatever is in front took the back key: it is not down for the rest of this frame.
    void ConsumeBackKey() { ConsumeAction(Action::Back); }
    const std::string& TypedText() const { return typed_; }

    // An input bound to the action went down this frame (WithRepeats: or repeated), and no one has
    // consumed it this frame.
    bool ActionPressed(Action a, RepeatMode mode = RepeatMode::FirstPressOnly) const;
    // The same, for the inputs of one device only (the keyboard's Escape, not the controller's B).
    bool ActionPressedOn(Action a, InputDevice device) const;
    bool ActionHeld(Action a) const;
    // Whatever pressed the action this frame is spent: every action of those inputs reads false for the
    // rest of the frame (the focused button took the Confirm, so the game does not see it).
    void ConsumeAction(Action a);
    // Some bound key or controller input went down or repeated this frame.
    bool AnyActionThisFrame() const;
    // While a text field takes typing, keys that type (letters, digits, space) stand for no action.
    void SetTextEntryActive(bool active) { textEntry_ = active; }
    bool TextEntryActive() const { return textEntry_; }

private:
    struct Source {
        InputDevice device = InputDevice::Keyboard;
        std::string name;
        auto operator<=>(const Source&) const = default;
    };
    struct Held {
        Source source;
        double nextRepeat = 0;
    };
    void PressSource(const Source& s, double now);
    void ReleaseSource(const Source& s);
    bool Counts(const Binding& b, const Source& s) const;
    bool Live(const Source& s, RepeatMode mode) const;

    std::deque<InputEvent> queue_;
    bool touching_ = false;  // a touch is reported this frame
    bool down_ = false;      // the finger is on the screen after this frame
    Touch touch_;
    std::set<Source> pressed_, repeated_, consumed_;
    std::vector<Held> held_;
    std::string typed_;
    bool textEntry_ = false;
};

}  // namespace tess
