/*
 * Decodes UTF-8 strictly and measures names on the result. Both Utf16Length and IsConfirmable
 * start from Decode, so invalid text is refused before anything is counted.
 */
#include "Scripts/leaderboard/PlayerName.h"

std::optional<std::vector<char32_t>> PlayerName::Decode(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // The lead byte gives the number of bytes to follow, its own payload bits and the smallest
        // value that length may encode. C3 A9 starts with 3 and adds 0x29: (3 << 6) | 0x29 = 0xE9.
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + extra >= s.size() && extra > 0) return std::nullopt;  // cut short
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The minimum catches overlong forms: C0 AF decodes to 0x2F, below 0x80.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::optional<size_t> PlayerName::Utf16Length(std::string_view utf8) {
    auto cps = Decode(utf8);
    if (!cps) return std::nullopt;
    size_t units = 0;
    for (char32_t cp : *cps) units += cp > 0xFFFF ? 2 : 1;
    return units;
}

bool PlayerName::IsConfirmable(std::string_view utf8) {
    auto cps = Decode(utf8);
    // The upper limit counts code points, the lower one UTF-16 units: two characters past U+FFFF
    // make 4 units and pass, two plain letters make 2 and fail.
    if (!cps || cps->size() > MAX_CHARACTERS) return false;
    size_t units = 0;
    for (char32_t cp : *cps) {
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
        units += cp > 0xFFFF ? 2 : 1;
    }
    return units >= MIN_UTF16_UNITS;
}
