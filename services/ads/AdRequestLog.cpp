#include "services/ads/AdRequestLog.h"

namespace tess::ads {

void AdRequestLog::Record(const std::string& service, const std::string& kind, const std::string& op,
                          const std::string& detail) {
    nlohmann::json e = {{"t", clock_ ? clock_() : 0.0}, {"service", service}, {"kind", kind}, {"op", op}};
    if (!detail.empty()) e["detail"] = detail;
    entries_.push_back(std::move(e));
}

nlohmann::json AdRequestLog::Take() {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = taken_; i < entries_.size(); ++i) out.push_back(entries_[i]);
    taken_ = entries_.size();
    return out;
}

}  // namespace tess::ads
