#include "Utf8.h"

namespace tess::scores {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

bool IsInvisibleFormat(char32_t cp) {
    return cp == 0x061C || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0xFEFF;
}

// Walks the code points of `text`, false at the first malformed one or when `accept` says no.
template <typename Accept>
bool ForEachCodePoint(std::string_view text, Accept accept) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80u) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            cp = lead & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return false;
            cp = (cp << 6) | (byte & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (!accept(cp)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> CountPrintableCodePoints(std::string_view text) {
    std::size_t count = 0;
    const bool printable = ForEachCodePoint(text, [&count](char32_t cp) {
        ++count;
        return !IsControl(cp) && !IsInvisibleFormat(cp);
    });
    if (!printable) return std::nullopt;
    return count;
}

bool IsWellFormedUtf8(std::string_view text) {
    return ForEachCodePoint(text, [](char32_t) { return true; });
}

}  // namespace tess::scores
