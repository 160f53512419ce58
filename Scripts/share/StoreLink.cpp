/*
 * Turns settings into the store link and the texts around it, keeping no state. Build checks the
 * scheme before the host, so just the first problem is logged; Invitation joins whatever name and
 * link it is given.
 */
#include "Scripts/share/StoreLink.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/net/HttpClient.h"

namespace {

bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        // The colon lets the host carry a port, as in "localhost:8080". A slash, '?' or '@' fails,
        // so the host setting cannot alter the link's path or query.
        if (!std::isalnum(u) && c != '.' && c != '-' && c != ':') return false;
    }
    return host.front() != '-' && host.front() != '.';
}

}  // namespace

std::string StoreLink::Build(const tess::Settings& settings) {
    std::string scheme = settings.GetString("storeScheme", "https");
    // Lower-casing first lets "HTTPS" pass the comparison below. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string host = settings.GetString("storeHost", "");
    const std::string appId = settings.GetString("applicationId", "");
    if (scheme != "https" && scheme != "http") {
        tess::Log::Error("store link: the scheme '" + scheme + "' is not http or https");
        return "";
    }
    if (!IsHostName(host)) {
        tess::Log::Error("store link: '" + host + "' is not a host name");
        return "";
    }
    return scheme + "://" + host + DETAILS_PATH + "?" + tess::BuildQuery({{"id", appId}});
}

std::string StoreLink::ProductName(const tess::Settings& settings) {
    return settings.GetString("productName", "Tessaroo");
}

std::string StoreLink::Invitation(const std::string& productName, const std::string& link) {
    return "Join with me and play " + productName + " at here " + link;
}
