/*
 * Works out the data and cache folders and creates them before handing back a Paths object.
 * FromEnvironment gathers the raw values and FromValues decides from them, so the choice can be
 * exercised without touching the process environment. An override bypasses the home and XDG values
 * altogether.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace tess {
namespace {

constexpr const char* kAppFolder = "tessaroo";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string HomeFromPasswd() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    // A return of 0 with a null result means the user has no entry. pw_dir points into `buf`, so
    // it is copied into the returned string before the buffer goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return "";
}

// XDG says relative values are to be ignored.
std::filesystem::path Base(const std::string& xdg, const std::filesystem::path& home, const char* fallback) {
    // A relative value such as "data" counts as unset, giving home/.local/share or home/.cache.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return xdg;
    return home / fallback;
}

void Create(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create folder " + dir.string() + ": " + ec.message());
}

}  // namespace

Paths::Paths(std::filesystem::path data, std::filesystem::path cache)
    : dataDir_(std::move(data)), cacheDir_(std::move(cache)) {}

Paths Paths::FromEnvironment(std::optional<std::filesystem::path> dataDirOverride) {
    Environment env{Env("XDG_DATA_HOME"), Env("XDG_CACHE_HOME"), Env("HOME")};
    if (env.home.empty()) env.home = HomeFromPasswd();
    return FromValues(env, std::move(dataDirOverride));
}

Paths Paths::FromValues(const Environment& env, std::optional<std::filesystem::path> dataDirOverride) {
    std::filesystem::path data;
    std::filesystem::path cache;
    if (dataDirOverride && !dataDirOverride->empty()) {
        // Absolute, so a later change of working folder cannot move the data.
        std::error_code ec;
        data = std::filesystem::absolute(*dataDirOverride, ec);
        if (ec) data = *dataDirOverride;
        cache = data / "cache";
    } else {
        std::filesystem::path home = env.home;
        // An unset or relative home falls back to the current folder.
        if (home.empty() || !home.is_absolute()) {
            Log::Warning("no home folder known; keeping data under the working folder");
            std::error_code ec;
            home = std::filesystem::current_path(ec);
        }
        data = Base(env.xdgDataHome, home, ".local/share") / kAppFolder;
        cache = Base(env.xdgCacheHome, home, ".cache") / kAppFolder;
    }
    // Tidies by text alone, without following links: /x/./a/../b becomes /x/b.
    data = data.lexically_normal();
    cache = cache.lexically_normal();
    Create(data);
    Create(cache);
    return Paths(std::move(data), std::move(cache));
}

}  // namespace tess
