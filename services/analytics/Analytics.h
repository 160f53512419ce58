#pragma once
// The analytics stand-in: each event is appended as one JSON line
//   {"event": NAME, "params": [[name, value], ...], "t": seconds}
// to a file in the data folder, and kept in memory for the runner's "analytics" dump member until it
// takes them (the newest kMaxPending at most). A file that cannot be written is logged once; the events
// are still kept in memory.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/RecordWindow.h"

namespace tess::ads {

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    static constexpr size_t kMaxPending = 256;

    Analytics(std::filesystem::path file, std::function<double()> clock);

    void LogEvent(const std::string& name, const Params& params);

    const std::filesystem::path& File() const { return file_; }
    // The events not taken yet.
    const std::deque<nlohmann::json>& All() const { return events_.Pending(); }
    // The events since the last call.
    nlohmann::json Take() { return events_.Take(); }

private:
    std::filesystem::path file_;
    std::function<double()> clock_;
    RecordWindow events_{kMaxPending};
    bool warned_ = false;
};

}  // namespace tess::ads
