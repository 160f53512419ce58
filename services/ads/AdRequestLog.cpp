/*
 * Turns each recorded request into one JSON entry, stamped with the clock's time or 0 without a
 * clock, and queues it.
 */
#include "services/ads/AdRequestLog.h"

namespace tess::ads {

void AdRequestLog::Record(const std::string& service, const std::string& kind, const std::string& op,
                          const std::string& detail) {
    nlohmann::json e = {{"t", clock_ ? clock_() : 0.0}, {"service", service}, {"kind", kind}, {"op", op}};
    if (!detail.empty()) e["detail"] = detail;
    entries_.Push(std::move(e));
}

}  // namespace tess::ads
