/*
 * Copies the string elements of one JSON setting into a vector, keeping duplicates.
 */
#include "services/packages/InstalledPackages.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace tess::packages {

std::vector<std::string> InstalledPackages(const Settings& settings) {
    std::vector<std::string> out;
    const nlohmann::json* list = settings.Raw("installedPackages");
    // A null result is the quiet case; only a value that is present but of the wrong type is
    // logged.
    if (!list) return out;
    if (!list->is_array()) {
        Log::Warning("installedPackages: not an array of package names; no package counts as installed");
        return out;
    }
    for (const auto& item : *list)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

}  // namespace tess::packages
