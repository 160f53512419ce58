#include "app/Bootstrap.h"

#include <cstdlib>

#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"

namespace {
// Shipped data first, so a real file in Resources/ overrides the generated one of the same name.
std::vector<std::filesystem::path> ResourceRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("TESSAROO_RESOURCES"); env && *env) roots.emplace_back(env);
    roots.emplace_back(TESS_SOURCE_RESOURCES);
    roots.emplace_back(TESS_GENERATED_RESOURCES);
    return roots;
}
}  // namespace

void AddStandardServices(tess::EngineServices& s, const Options& options) {
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    auto paths = std::make_unique<tess::Paths>(tess::Paths::FromEnvironment(dataDir));
    auto resources = std::make_unique<tess::Resources>(ResourceRoots());

    auto prefs = std::make_unique<tess::PrefStore>(paths->DataDir() / "prefs.json");
    prefs->Load();
    auto system = std::make_unique<tess::PrefStore>(paths->DataDir() / "system-prefs.json");
    system->Load();

    auto settings = std::make_unique<tess::Settings>();
    std::vector<std::filesystem::path> layers;
    for (const auto& root : resources->Roots()) layers.push_back(root / "settings.json");
    layers.push_back(paths->DataDir() / "settings.json");
    if (options.settingsFile) layers.emplace_back(*options.settingsFile);
    settings->LoadLayers(layers);

    s.paths = std::move(paths);
    s.resources = std::move(resources);
    s.prefs = std::move(prefs);
    s.systemPrefs = std::move(system);
    s.settings = std::move(settings);
}
