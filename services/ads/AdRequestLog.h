#pragma once
// Every request and show the game makes of the ad services, in order, for the runner's "adRequests"
// dump member: {"t", "service", "kind", "op"} plus an optional "detail". Kept until the dump takes them
// (the newest kMaxPending at most). Ads that outlive their service hold it by a weak handle.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/io/RecordWindow.h"

namespace tess::ads {

class AdRequestLog : public Object {
public:
    static constexpr size_t kMaxPending = 256;

    explicit AdRequestLog(std::function<double()> clock) : clock_(std::move(clock)) {}
    void Record(const std::string& service, const std::string& kind, const std::string& op,
                const std::string& detail = "");
    // The entries not taken yet.
    const std::deque<nlohmann::json>& All() const { return entries_.Pending(); }
    // The entries since the last call.
    nlohmann::json Take() { return entries_.Take(); }

private:
    std::function<double()> clock_;
    RecordWindow entries_{kMaxPending};
};

}  // namespace tess::ads
