#pragma once
// The edge where text from disk or the network becomes JSON: sizes capped, nesting capped, parse errors
// turned into a message instead of an exception. Files are replaced atomically so a crash mid-write never
// leaves half a file behind.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tess {

// nullopt when the text is too long, nested deeper than maxDepth, or not JSON; *error says which.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        size_t maxBytes = 1 << 20, int maxDepth = 64);

// Whole file as bytes. nullopt for a missing file (silently) or a file that cannot be read or is larger
// than maxBytes (with a log line).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = 1 << 20);

// Writes a temporary file next to `file`, fsyncs it, renames it over `file` and fsyncs the folder.
// On failure: false, one log line, and the previous file untouched.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data);

// Serialises for files: invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const nlohmann::json& value, int indent = 2);

}  // namespace tess
