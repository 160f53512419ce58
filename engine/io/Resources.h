#pragma once
// Shipped data addressed by path ("Sounds/move", "Help/help_start_0", "cross/data"). Roots are searched
// in order, so a real file in the source tree's Resources/ overrides the generated one in the build tree.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots);

    // The first root holding `path` + one of `extensions` (".wav" or "wav"; "" means the path as given;
    // an empty list means as given). Names that are absolute or contain ".." are refused with a log line:
    // they can come from data files.
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;

    // The text of `path`, `path`.json or `path`.txt.
    std::optional<std::string> LoadText(std::string_view path) const;

    // Names (relative to `folder`, without the extension, '/'-separated for subfolders) of the files
    // under `folder` in any root with one of `extensions` (any file when empty); sorted, no duplicates.
    std::vector<std::string> List(std::string_view folder, std::initializer_list<std::string_view> extensions) const;

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
};

// True for a relative resource name without ".." parts, backslashes or NUL bytes.
bool IsSafeResourceName(std::string_view path);

}  // namespace tess
