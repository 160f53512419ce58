/*
 * Finds the folders that hold the game's data and turns them into an ordered list of settings
 * files. LocateResources puts a usable overlay first, then one base folder: the one the request
 * names, or else the first default folder that IsResourceDir accepts. SettingsLayers walks those
 * roots backwards, so the base folder's settings come lowest. A failed lookup is reported through
 * the result's error text, with no roots left in it.
 */
#include "engine/io/ResourceRoots.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Every resource folder ships its settings.json, so its presence tells ours from a stray folder.
bool IsResourceDir(const fs::path& dir) {
    // The error_code overload does not throw on a missing or unreadable path; such a folder simply
    // does not match.
    std::error_code ec;
    return fs::is_regular_file(dir / "settings.json", ec);
}

bool IsDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

}  // namespace

std::vector<fs::path> DefaultResourceDirs(const fs::path& executableDir) {
    return {(executableDir / ".." / "share" / "tessaroo").lexically_normal(),
            (executableDir / ".." / "Resources").lexically_normal()};
}

ResourceLocation LocateResources(const ResourceRequest& request) {
    ResourceLocation out;
    if (!request.overlay.empty()) {
        const fs::path overlay = Absolute(request.overlay);
        if (IsDir(overlay))
            out.roots.push_back(overlay);
        else
            out.warnings.push_back("TESSAROO_RESOURCES=" + request.overlay + " is not a folder; ignored");
    }
    if (request.option) {
        // A named folder only has to be a directory; settings.json is not required here, unlike in
        // the default search. A bad name is an error, with no fall back to the defaults.
        const fs::path base = Absolute(*request.option);
        if (!IsDir(base)) {
            out.error = "--resources " + request.option->string() + " is not a folder";
            // Drops an overlay added above, so a failed result carries no roots.
            out.roots.clear();
            return out;
        }
        out.roots.push_back(base);
        return out;
    }
    std::string tried;
    for (const fs::path& dir : DefaultResourceDirs(request.executableDir)) {
        if (IsResourceDir(dir)) {
            out.roots.push_back(dir);
            return out;
        }
        tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    out.error = "the game's resources were not found next to the program (looked in " + tried +
                "); name the folder with --resources DIR";
    out.roots.clear();
    return out;
}

std::vector<fs::path> SettingsLayers(const ResourceLocation& location, const fs::path& dataDir,
                                     const std::optional<fs::path>& settingsFile) {
    std::vector<fs::path> layers;
    // Roots are searched first to last, so the last one is the lowest settings layer.
    for (auto it = location.roots.rbegin(); it != location.roots.rend(); ++it) layers.push_back(*it / "settings.json");
    // Paths are listed without checking that they exist; Settings::LoadLayers passes over missing
    // ones.
    layers.push_back(dataDir / "settings.json");
    if (settingsFile) layers.push_back(*settingsFile);
    return layers;
}

fs::path ExecutableDir(const std::string& fallback) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = Absolute(fallback);
    return exe.parent_path();
}

}  // namespace tess
