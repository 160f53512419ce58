/*
 * Builds one JSON object per event and hands it to the in-memory window before trying the disk, so
 * a failed append costs only the file's copy.
 */
#include "services/analytics/Analytics.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace tess::ads {

Analytics::Analytics(std::filesystem::path file, std::function<double()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

void Analytics::LogEvent(const std::string& name, const Params& params) {
    nlohmann::json list = nlohmann::json::array();
    // Two-element arrays keep the caller's order and any repeated names, which an object would
    // lose.
    for (const auto& [key, value] : params) list.push_back({key, value});
    nlohmann::json line = {{"event", name}, {"params", std::move(list)}, {"t", clock_ ? clock_() : 0.0}};
    // Serialised before the push, because Push takes line by move.
    const std::string text = DumpJson(line, -1);
    events_.Push(std::move(line));

    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (!out && !warned_) {
        warned_ = true;
        Log::Error("analytics: cannot append to " + file_.string() + "; events are kept in memory only");
    }
}

}  // namespace tess::ads
