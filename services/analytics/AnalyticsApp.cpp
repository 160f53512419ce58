/*
 * Tests whether events can be stored under a data folder by really making the folder and opening
 * the file, and reports the outcome as a status. The handle is built from the same folder and file
 * name, but without touching the disk or needing the check to have run.
 */
#include "services/analytics/AnalyticsApp.h"

#include <fstream>
#include <system_error>

namespace tess::ads {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsDependencies::CheckAndFixDependencies(const std::filesystem::path& dataDir,
                                                    const std::function<void(DependencyStatus)>& then) {
    if (!then) return;
    std::error_code ec;
    if (dataDir.empty()) {
        then(DependencyStatus::UnavailableInvalid);
        return;
    }
    if (!std::filesystem::exists(dataDir, ec)) std::filesystem::create_directories(dataDir, ec);
    // A plain file at this path passes the exists test above, so is_directory is what turns it
    // away.
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
        then(DependencyStatus::UnavailableMissing);
        return;
    }
    // Append mode creates an absent file and leaves recorded events intact, so the check can be
    // repeated.
    std::ofstream probe(dataDir / EVENTS_FILE, std::ios::app | std::ios::binary);
    then(probe ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

AnalyticsApp AnalyticsDependencies::DefaultInstance(const std::filesystem::path& dataDir) {
    AnalyticsApp app;
    app.eventsFile = dataDir / EVENTS_FILE;
    return app;
}

}  // namespace tess::ads
