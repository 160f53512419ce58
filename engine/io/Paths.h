#pragma once
// Where the game keeps its files: the data folder (preferences, saved games, analytics) and the cache
// folder (screenshots). Follows the XDG conventions unless --data-dir names a folder.
#include <filesystem>
#include <optional>
#include <string>

namespace tess {

class Paths {
public:
    // The environment values that decide the folders; empty means unset.
    struct Environment {
        std::string xdgDataHome;
        std::string xdgCacheHome;
        std::string home;
    };

    // data = $XDG_DATA_HOME/tessaroo or ~/.local/share/tessaroo, cache = $XDG_CACHE_HOME/tessaroo or
    // ~/.cache/tessaroo; with an override, data = override and cache = override/cache. Creates both
    // folders (failures are logged; the paths are still returned).
    static Paths FromEnvironment(std::optional<std::filesystem::path> dataDirOverride);
    static Paths FromValues(const Environment& env, std::optional<std::filesystem::path> dataDirOverride);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& CacheDir() const { return cacheDir_; }

private:
    Paths(std::filesystem::path data, std::filesystem::path cache);

    std::filesystem::path dataDir_;
    std::filesystem::path cacheDir_;
};

}  // namespace tess
