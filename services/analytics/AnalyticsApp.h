#pragma once
// The analytics stand-in's start-up side: its dependency check (the data folder must take the events
// file) and its default application handle.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tess::ads {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);  // "Available", "UnavailableMissing", ...

struct AnalyticsApp {
    std::string name = "[DEFAULT]";
    std::filesystem::path eventsFile;
};

class AnalyticsDependencies {
public:
    static constexpr const char* EVENTS_FILE = "analytics.jsonl";

    // Checks that the data folder exists (making it when missing) and that the events file can be
    // appended to; then(status) is called before returning. Never throws.
    static void CheckAndFixDependencies(const std::filesystem::path& dataDir,
                                        const std::function<void(DependencyStatus)>& then);
    // The default application handle for that folder.
    static AnalyticsApp DefaultInstance(const std::filesystem::path& dataDir);
};

}  // namespace tess::ads
