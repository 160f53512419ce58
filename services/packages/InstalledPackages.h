#pragma once
// The installed-package list. The desktop has no package manager, so the list is the one the setting
// "installedPackages" names (an array of package names; empty by default).
#include <string>
#include <vector>

namespace tess {
class Settings;
}

namespace tess::packages {

// The package names in order. A setting that is not an array is logged and read as empty; elements that
// are not strings are skipped.
std::vector<std::string> InstalledPackages(const Settings& settings);

}  // namespace tess::packages
