#pragma once
// The four modes and what sets them apart in the rules.
#include <optional>

namespace model {

enum class Mode : int { Classic = 8, Timed = 9, Big = 10, Bomb = 11 };

struct ModeRules {
    int side = 8;
    bool bombs = false;        // bombs appear and count down
    bool timeBonuses = false;  // the clock runs and time bonuses appear
};

constexpr ModeRules RulesOf(Mode mode) {
    switch (mode) {
        case Mode::Big: return {10, false, false};
        case Mode::Timed: return {8, false, true};
        case Mode::Bomb: return {8, true, false};
        case Mode::Classic: break;
    }
    return {8, false, false};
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
