#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tess::scores {

// Number of code points in `text` when it is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF) and holds no control character (C0, DEL, C1); nullopt otherwise.
std::optional<std::size_t> CountPrintableCodePoints(std::string_view text);

}  // namespace tess::scores
