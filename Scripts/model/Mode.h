#pragma once
// The four modes and everything that sets them apart, in one table: the board, the items, the keys the
// mode's saved game and best are stored under, the name the score server knows it by, its title art and
// the word the command line and the runner take.
#include <array>
#include <optional>
#include <string_view>

namespace model {

enum class Mode : int { Classic = 8, Timed = 9, Big = 10, Bomb = 11 };

struct ModeRules {
    int side = 8;
    bool bombs = false;                     // bombs appear and count down
    bool timeBonuses = false;               // the clock runs and time bonuses appear
    const char* titleArt = "mode_title_8";  // the mode's title picture over its dialogs (a sprite name)
};

struct ModeInfo {
    Mode mode = Mode::Classic;
    std::string_view word;  // "classic", "timed", "big", "bomb"
    ModeRules rules;
    std::string_view gameKey;     // the unfinished game, in the file-backed store
    std::string_view bestKey;     // the best score, in the file-backed store
    std::string_view serverName;  // the game name the score server keeps the mode's board under
};

inline constexpr std::array<ModeInfo, 4> kModes = {{
    {Mode::Classic, "classic", {8, false, false, "mode_title_8"}, "MapData0808", "BEST0808", "GemTiles2DTarsel"},
    {Mode::Timed, "timed", {8, false, true, "mode_title_time"}, "MapData0808R", "BEST0808R", "GemTiles2DRTarsel"},
    {Mode::Big, "big", {10, false, false, "mode_title_10"}, "MapData", "BEST", "Block_mirkan_gemold"},
    {Mode::Bomb, "bomb", {8, true, false, "mode_title_bomb"}, "MapData0808B", "BEST0808B", "GemTiles2DBTarsel"},
}};

constexpr const ModeInfo& InfoOf(Mode mode) {
    for (const ModeInfo& info : kModes)
        if (info.mode == mode) return info;
    return kModes[0];
}

constexpr ModeRules RulesOf(Mode mode) { return InfoOf(mode).rules; }

// The id the saved data, the dump and the command line use: 8, 9, 10, 11.
constexpr int IdOf(Mode mode) { return static_cast<int>(mode); }

constexpr std::optional<Mode> ModeFromId(int id) {
    for (const ModeInfo& info : kModes)
        if (IdOf(info.mode) == id) return info.mode;
    return std::nullopt;
}

constexpr std::optional<Mode> ModeFromWord(std::string_view word) {
    for (const ModeInfo& info : kModes)
        if (info.word == word) return info.mode;
    return std::nullopt;
}

}  // namespace model
