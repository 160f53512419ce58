/*
 * Accepts or refuses an initialisation purely on its environment name and keeps no state, so
 * repeated calls are independent.
 */
#include "services/core/ServicesCore.h"

#include <cctype>

namespace tess::services {

bool ServicesCore::IsValidEnvironment(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast is needed because std::isalnum is undefined for negative values, which a signed
    // char gives for bytes above 127.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

void ServicesCore::Initialize(const InitializationOptions& options,
                              const std::function<void(bool ok, const std::string& error)>& done) {
    if (!done) return;
    if (!IsValidEnvironment(options.environmentName)) {
        done(false, "services core: invalid environment name \"" + options.environmentName + "\"");
        return;
    }
    done(true, "");
}

}  // namespace tess::services
