#pragma once
// The edge where text from disk or the network becomes JSON: sizes capped, nesting capped, parse errors
// turned into a message instead of an exception. Files are replaced atomically so a crash mid-write never
// leaves half a file behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Checked.h"

namespace tess {

// nullopt when the text is too long, nested deeper than maxDepth, or not JSON; *error says which.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr, size_t maxBytes = 1 << 20,
                                        int maxDepth = 64);

// Whole file as bytes. nullopt for a missing file (silently) or a file that cannot be read or is larger
// than maxBytes (with a log line).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = 1 << 20);

// Writes a temporary file next to `file`, fsyncs it, renames it over `file` and fsyncs the folder.
// On failure: false, one log line, and the previous file untouched.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data);

// Whether a JSON number written with a fraction or exponent ("5000.0", "5e3") may stand for an integer.
enum class WholeFloats { Refused, Accepted };

// The one way an integer is read from outside data. JSON keeps big integers unsigned, so reading one as
// signed would wrap (18446744073709551615 becomes -1); this compares in the value's own type instead.
// nullopt for anything that is not an integer in [lo, hi].
std::optional<std::int64_t> JsonInteger(const nlohmann::json& value, std::int64_t lo, std::int64_t hi,
                                        WholeFloats floats = WholeFloats::Refused);

// The same, for the range of T (or a narrower one).
template <CheckedInteger T>
std::optional<T> JsonInt(const nlohmann::json& value, T lo = std::numeric_limits<T>::min(),
                         T hi = std::numeric_limits<T>::max(), WholeFloats floats = WholeFloats::Refused) {
    auto v = JsonInteger(value, static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi), floats);
    if (!v) return std::nullopt;
    return static_cast<T>(*v);
}

// Serialises for files: invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const nlohmann::json& value, int indent = 2);

}  // namespace tess
