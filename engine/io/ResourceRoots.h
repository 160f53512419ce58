#pragma once
// Where the game's shipped data lives. Nothing about the build machine is compiled in: the folder is
// found from the executable's own place (bin/../share/tessaroo when installed, the build tree's
// Resources/ when run from a build), or named with --resources DIR. $TESSAROO_RESOURCES names an extra
// folder laid over it: its files and its settings.json win over the base folder's.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tess {

struct ResourceRequest {
    std::optional<std::filesystem::path> option;  // --resources DIR
    std::string overlay;                          // $TESSAROO_RESOURCES; empty when unset
    std::filesystem::path executableDir;          // the folder of the running binary
};

struct ResourceLocation {
    // Searched in order: the overlay (when usable), then the base folder. Empty when none was found.
    std::vector<std::filesystem::path> roots;
    std::string error;                  // why no base folder was found
    std::vector<std::string> warnings;  // an overlay that was skipped
    bool ok() const { return error.empty(); }
};

// The folders an executable in `executableDir` looks in, in order.
std::vector<std::filesystem::path> DefaultResourceDirs(const std::filesystem::path& executableDir);
ResourceLocation LocateResources(const ResourceRequest& request);

// Settings files from the lowest layer to the highest: the base folder's settings.json, the overlay's,
// the data folder's, then --settings FILE. Later layers win key by key.
std::vector<std::filesystem::path> SettingsLayers(const ResourceLocation& location,
                                                  const std::filesystem::path& dataDir,
                                                  const std::optional<std::filesystem::path>& settingsFile);

// The running program's folder (from /proc/self/exe), or `fallback`'s folder when that is unreadable.
std::filesystem::path ExecutableDir(const std::string& fallback);

}  // namespace tess
