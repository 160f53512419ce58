#pragma once
// The app's page in the store, built from the settings "storeScheme", "storeHost" and "applicationId",
// and the invitation text that carries it.
#include <string>

namespace tess {
class Settings;
}

class StoreLink {
public:
    static constexpr const char* DETAILS_PATH = "/store/apps/details";

    // "<scheme>://<host>/store/apps/details?id=<applicationId>". Empty (with a log line) when the
    // scheme is not http or https or the host is not a plain host name: the link is handed to the
    // desktop's opener, which must not be pointed at files or other programs by a settings file.
    static std::string Build(const tess::Settings& settings);
    static std::string ProductName(const tess::Settings& settings);
    static std::string Invitation(const std::string& productName, const std::string& link);
};
