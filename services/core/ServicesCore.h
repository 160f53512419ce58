#pragma once
// The online services' core initialiser. On the desktop there is nothing to reach, so it completes at
// once; it still checks the environment name it is given, as the real service would refuse a bad one.
#include <functional>
#include <string>

namespace tess::services {

struct InitializationOptions {
    std::string environmentName = "production";
    InitializationOptions& SetEnvironmentName(std::string name) {
        environmentName = std::move(name);
        return *this;
    }
};

class ServicesCore {
public:
    // done(true, "") when initialised; done(false, reason) for an environment name that is empty,
    // longer than 64 characters or not made of letters, digits, '-' and '_'. Called before returning.
    static void Initialize(const InitializationOptions& options,
                           const std::function<void(bool ok, const std::string& error)>& done);
    static bool IsValidEnvironment(const std::string& name);
};

}  // namespace tess::services
