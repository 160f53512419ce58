/*
 * Turns ad unit kinds, app states and impression data into text.
 */
#include "services/ads/AdTypes.h"

#include <sstream>

namespace tess::ads {

const char* UnitName(AdUnitKind kind) {
    switch (kind) {
        case AdUnitKind::RewardedVideo: return "REWARDED_VIDEO";
        case AdUnitKind::Interstitial: return "INTERSTITIAL";
        case AdUnitKind::Banner: return "BANNER";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "UNKNOWN";
}

const char* AppStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

std::string ImpressionData::ToString() const {
    std::ostringstream out;
    out << "ImpressionData{adNetwork='" << adNetwork << "', adUnit='" << adUnit << "', instanceName='" << instanceName
        << "', revenue=";
    // An absent revenue prints as null, which keeps it apart from a reported 0.
    if (revenue)
        out << *revenue;
    else
        out << "null";
    out << "}";
    return out.str();
}

}  // namespace tess::ads
