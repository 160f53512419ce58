/*
 * Holds the table that ties input names to actions, and the lists of names accepted for keys and
 * pad inputs. Input scans the table through Bindings, comparing whole strings. The name checks and
 * the readable lists draw on the same two arrays, so a name added to one is both accepted and
 * listed. The tables have static storage, so the spans and views handed out stay valid.
 */
#include "engine/scene/InputActions.h"

#include <algorithm>
#include <array>

namespace tess {
namespace {

using enum Action;
constexpr InputDevice K = InputDevice::Keyboard;
constexpr InputDevice P = InputDevice::Pad;
constexpr Typing T = Typing::Types;
constexpr Typing S = Typing::Silent;

// Rows have no priority: a query asks whether some row matches, so one input may appear under
// several actions and one action under several inputs. A key that types a character needs T, or it
// would still trigger its action while a text field is active. Combinations such as "shift+tab"
// are names of their own, so that key does not match the plain "tab" rows.
constexpr Binding kBindings[] = {
    {K, "left", MoveLeft, S},
    {K, "right", MoveRight, S},
    {K, "up", MoveUp, S},
    {K, "down", MoveDown, S},
    {K, "a", MoveLeft, T},
    {K, "d", MoveRight, T},
    {K, "w", MoveUp, T},
    {K, "s", MoveDown, T},
    {K, "tab", Next, S},
    {K, "tab", TrayRight, S},
    {K, "shift+tab", Previous, S},
    {K, "shift+tab", TrayLeft, S},
    {K, "return", Confirm, S},
    {K, "space", Confirm, T},
    {K, "escape", Back, S},
    {K, "back", Back, S},
    {K, "pause", Pause, S},
    {K, "1", PickSlot1, T},
    {K, "2", PickSlot2, T},
    {K, "3", PickSlot3, T},
    {K, "h", Hint, T},
    {K, "f11", Fullscreen, S},
    {K, "alt+return", Fullscreen, S},

    {P, "dpad_left", MoveLeft, S},
    {P, "dpad_right", MoveRight, S},
    {P, "dpad_up", MoveUp, S},
    {P, "dpad_down", MoveDown, S},
    {P, "leftstick_left", MoveLeft, S},
    {P, "leftstick_right", MoveRight, S},
    {P, "leftstick_up", MoveUp, S},
    {P, "leftstick_down", MoveDown, S},
    {P, "a", Confirm, S},
    {P, "b", Back, S},
    {P, "start", Pause, S},
    {P, "leftshoulder", TrayLeft, S},
    {P, "leftshoulder", Previous, S},
    {P, "rightshoulder", TrayRight, S},
    {P, "rightshoulder", Next, S},
    {P, "x", Hint, S},
};

// Single letters and digits are absent because IsKeyName accepts them by range.
constexpr std::string_view kNamedKeys[] = {"left",       "right", "up",     "down", "tab",       "shift+tab", "return",
                                           "alt+return", "space", "escape", "back", "backspace", "pause",     "f11"};
// Wider than the table above: "y" and "back" are valid pad names though no pad row binds them.
constexpr std::string_view kPadButtons[] = {"a",
                                            "b",
                                            "x",
                                            "y",
                                            "back",
                                            "start",
                                            "leftshoulder",
                                            "rightshoulder",
                                            "dpad_left",
                                            "dpad_right",
                                            "dpad_up",
                                            "dpad_down",
                                            "leftstick_left",
                                            "leftstick_right",
                                            "leftstick_up",
                                            "leftstick_down"};

// Indexed by the enum's value, so the order must follow Action: MoveLeft is 0 and Fullscreen is
// 15. Too many names fail to compile, but a forgotten one only leaves an empty view at the end.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "move_left", "move_right", "move_up",    "move_down",   "next",        "previous",    "confirm", "back",
    "pause",     "tray_left",  "tray_right", "pick_slot_1", "pick_slot_2", "pick_slot_3", "hint",    "fullscreen",
};

}  // namespace

std::span<const Binding> Bindings() { return kBindings; }

bool IsKeyName(std::string_view name) {
    // One-character names are settled here without the list: "a" and "7" pass, "A" does not. An
    // empty name goes on to the list and is not found there.
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}

bool IsPadButtonName(std::string_view name) {
    return std::find(std::begin(kPadButtons), std::end(kPadButtons), name) != std::end(kPadButtons);
}

namespace {
// Taking the array by reference lets N be deduced, so lists of different lengths need no separate
// count.
template <size_t N>
std::string Join(const std::string_view (&names)[N]) {
    std::string out;
    for (std::string_view n : names) {
        // The separator goes in front of each name but the first, so "a" and "b" give "a, b" with
        // nothing trailing.
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}
}  // namespace

std::string KeyNameList() { return Join(kNamedKeys) + ", a letter or a digit"; }

std::string PadButtonNameList() { return Join(kPadButtons); }

std::string_view ActionName(Action a) {
    const auto i = static_cast<size_t>(a);
    // The cast to an unsigned type makes a negative value huge, so this one comparison catches
    // values outside the enum on both sides.
    return i < kActionNames.size() ? kActionNames[i] : "unknown";
}

}  // namespace tess
