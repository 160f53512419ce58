#pragma once
// What a new player name must be before the rename can be confirmed: at least 3 UTF-16 code units
// (the count the screen has always used), at most 24 characters (what the score server stores), valid
// UTF-8 and no control characters (either would only come back as a refused request).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class PlayerName {
public:
    static constexpr size_t MIN_UTF16_UNITS = 3;
    static constexpr size_t MAX_CHARACTERS = 24;

    // The code points of valid UTF-8 (no overlongs, surrogates or values past U+10FFFF); nullopt otherwise.
    static std::optional<std::vector<char32_t>> Decode(std::string_view utf8);
    // UTF-16 code units of the text (characters past U+FFFF count two); nullopt for invalid UTF-8.
    static std::optional<size_t> Utf16Length(std::string_view utf8);
    static bool IsConfirmable(std::string_view utf8);
};
