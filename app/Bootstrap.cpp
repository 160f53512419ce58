/*
 * Turns the parsed options into resource folders and the engine's file-side services. The location
 * found by the first function feeds the second, which loads both preference stores and the
 * settings layers before handing anything over.
 */
#include "app/Bootstrap.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"

tess::ResourceLocation LocateGameResources(const Options& options, const std::string& argv0) {
    tess::ResourceRequest request;
    if (options.resourcesDir) request.option = *options.resourcesDir;
    // The variable fills a field of its own, so it does not replace a folder given with
    // --resources.
    if (const char* env = std::getenv("TESSAROO_RESOURCES")) request.overlay = env;
    request.executableDir = tess::ExecutableDir(argv0);
    tess::ResourceLocation location = tess::LocateResources(request);
    for (const std::string& w : location.warnings) tess::Log::Warning(w);
    return location;
}

void AddStandardServices(tess::EngineServices& s, const Options& options, const tess::ResourceLocation& location) {
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    // Built first, because both preference files and the settings layers are found through its
    // data folder.
    auto paths = std::make_unique<tess::Paths>(tess::Paths::FromEnvironment(dataDir));
    auto resources = std::make_unique<tess::Resources>(location.roots);

    auto prefs = std::make_unique<tess::PrefStore>(paths->DataDir() / "prefs.json");
    prefs->Load();
    auto system = std::make_unique<tess::PrefStore>(paths->DataDir() / "system-prefs.json");
    system->Load();

    auto settings = std::make_unique<tess::Settings>();
    std::optional<std::filesystem::path> settingsFile;
    if (options.settingsFile) settingsFile = *options.settingsFile;
    settings->LoadLayers(tess::SettingsLayers(location, paths->DataDir(), settingsFile));

    // Moved only now: paths is still read for the settings above, and would be null after the
    // move.
    s.paths = std::move(paths);
    s.resources = std::move(resources);
    s.prefs = std::move(prefs);
    s.systemPrefs = std::move(system);
    s.settings = std::move(settings);
}
