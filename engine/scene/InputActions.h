#pragma once
// What the player means, apart from which key or button said it. One table binds keyboard keys and
// game-controller buttons (by the engine's names for them) to actions; the game asks for actions and
// never for raw keys.
#include <span>
#include <string>
#include <string_view>

namespace tess {

enum class Action {
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
    Next,      // the focus to the next button in reading order
    Previous,  // and back
    Confirm,
    Back,
    Pause,
    TrayLeft,  // cycle the tray's pieces
    TrayRight,
    PickSlot1,
    PickSlot2,
    PickSlot3,
    Hint,
    Fullscreen,
};
constexpr int kActionCount = static_cast<int>(Action::Fullscreen) + 1;

enum class InputDevice { Keyboard, Pad };

// Whether a key also types a character: such keys act only while no text field takes typing.
enum class Typing { Types, Silent };

struct Binding {
    InputDevice device;
    std::string_view input;  // a key name or a pad button name (below)
    Action action;
    Typing typing;
};

// Every binding; an input may carry several actions (Tab moves the focus and cycles the tray).
std::span<const Binding> Bindings();

// The names the input layer gives keys: "left", "right", "up", "down", "tab", "shift+tab", "return",
// "alt+return", "space", "escape", "back", "backspace", "pause", "f11", "a".."z" and "0".."9".
bool IsKeyName(std::string_view name);
// The names of controller inputs: "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder",
// "dpad_left", "dpad_right", "dpad_up", "dpad_down", and the left stick pushed past its dead zone:
// "leftstick_left", "leftstick_right", "leftstick_up", "leftstick_down".
bool IsPadButtonName(std::string_view name);
// The named keys and pad inputs as one readable list, for error messages.
std::string KeyNameList();
std::string PadButtonNameList();

// "move_left", "confirm", ... for logs and dumps.
std::string_view ActionName(Action a);

}  // namespace tess
