/*
 * Converts play kinds and seeds to their file names and back, and builds the text of a game's id.
 * KindFromName searches KindName over kPlayKinds, so a new kind must be in both the switch and
 * that array to be read back.
 */
#include "Scripts/progress/PlayKind.h"

namespace progress {

std::string_view KindName(PlayKind kind) {
    switch (kind) {
        case PlayKind::Classic: return "classic";
        case PlayKind::Big: return "big";
        case PlayKind::Timed: return "timed";
        case PlayKind::Bomb: return "bomb";
        case PlayKind::Daily: return "daily";
    }
    return "classic";
}

std::optional<PlayKind> KindFromName(std::string_view name) {
    for (const PlayKind kind : kPlayKinds)
        if (KindName(kind) == name) return kind;
    return std::nullopt;
}

PlayKind KindOf(const model::GameSetup& setup) {
    // Tested before the mode, because a daily game also has a mode: ParseReplay gives it Classic.
    if (setup.daily) return PlayKind::Daily;
    switch (setup.mode) {
        case model::Mode::Big: return PlayKind::Big;
        case model::Mode::Timed: return PlayKind::Timed;
        case model::Mode::Bomb: return PlayKind::Bomb;
        case model::Mode::Classic: break;
    }
    return PlayKind::Classic;
}

std::string GameId::Text() const { return SeedText(seed) + "-" + std::to_string(startedMs); }

std::string SeedText(uint64_t seed) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit backwards, leaving leading zeros in place: 255 gives
    // "00000000000000ff".
    for (int k = 15; k >= 0; --k, seed >>= 4) text[static_cast<size_t>(k)] = kDigits[seed & 0xF];
    return text;
}

std::optional<uint64_t> SeedFromText(std::string_view text) {
    // Sixteen digits of four bits fill the 64 exactly, so the shifts below push no digit out.
    if (text.size() != 16) return std::nullopt;
    uint64_t seed = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        // Uppercase digits end here too, so a seed has one accepted spelling.
        if (digit < 0) return std::nullopt;
        seed = (seed << 4) | static_cast<uint64_t>(digit);
    }
    return seed;
}

}  // namespace progress
