#pragma once
// Every request and show the game makes of the ad services, in order, for the runner's "adRequests"
// dump member: {"t", "service", "kind", "op"} plus an optional "detail".
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tess::ads {

class AdRequestLog {
public:
    explicit AdRequestLog(std::function<double()> clock) : clock_(std::move(clock)) {}
    void Record(const std::string& service, const std::string& kind, const std::string& op,
                const std::string& detail = "");
    const nlohmann::json& All() const { return entries_; }
    // The entries since the last call.
    nlohmann::json Take();

private:
    std::function<double()> clock_;
    nlohmann::json entries_ = nlohmann::json::array();
    size_t taken_ = 0;
};

}  // namespace tess::ads
