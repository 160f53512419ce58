#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tess::scores {

// Number of code points in `text` when it is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF) and holds no control character (C0, DEL, C1) and no invisible character
// that changes how the text around it shows: bidirectional controls (which can turn a name around so
// it reads as another's), zero-width characters (which make two names look the same), line and
// paragraph separators. nullopt otherwise.
std::optional<std::size_t> CountPrintableCodePoints(std::string_view text);

// Whether `text` is well-formed UTF-8 (controls and invisible characters allowed).
bool IsWellFormedUtf8(std::string_view text);

}  // namespace tess::scores
