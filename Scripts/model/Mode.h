#pragma once
// The four modes and what sets them apart in the rules.
#include <optional>

namespace model {

enum class Mode : int { Classic = 8, Timed = 9, Big = 10, Bomb = 11 };

struct ModeRules {
    int side = 8;
    bool bombs = false;        // bombs appear and count down
    bool timeBonuses = false;  // the clock runs and time bonuses appear
    const char* titleArt = "mode_title_8";  // the mode's title picture over its dialogs (a sprite name)
};

constexpr ModeRules RulesOf(Mode mode) {
    switch (mode) {
        case Mode::Big: return {10, false, false, "mode_title_10"};
        case Mode::Timed: return {8, false, true, "mode_title_time"};
        case Mode::Bomb: return {8, true, false, "mode_title_bomb"};
        case Mode::Classic: break;
    }
    return {8, false, false, "mode_title_8"};
}

constexpr std::optional<Mode> ModeFromId(int id) {
    switch (id) {
        case 8: return Mode::Classic;
        case 9: return Mode::Timed;
        case 10: return Mode::Big;
        case 11: return Mode::Bomb;
        default: return std::nullopt;
    }
}

}  // namespace model
