#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ScoreStore.h"

namespace tess::scores {

// What a request asked for, as the metrics tell them apart (anything else is one "other").
enum class Route { Submit, Health, Metrics, Other };
inline constexpr std::size_t kRouteCount = 4;

// Counters for the Prometheus text format: requests by route and status, a latency histogram per
// route, store errors. Lock-free; safe from every thread.
class Metrics {
public:
    static constexpr std::size_t kMaxBoardsShown = 100;

    void CountRequest(Route route, int status, std::chrono::nanoseconds duration);
    void CountStoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }

    // The exposition text. `boards` is the store's answer for the devices-per-board gauge (the largest
    // kMaxBoardsShown of them); a failed answer leaves the gauge out and reports the store down.
    std::string Render(const BoardList& boards) const;

private:
    static constexpr std::array<double, 12> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                       0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
    static constexpr int kFirstStatus = 100;
    static constexpr std::size_t kStatuses = 500;

    struct PerRoute {
        std::array<std::atomic<std::uint64_t>, kStatuses> byStatus{};
        std::array<std::atomic<std::uint64_t>, kBounds.size() + 1> buckets{};  // the last one is +Inf only
        std::atomic<std::uint64_t> count{0};
        std::atomic<std::uint64_t> nanos{0};
    };

    std::array<PerRoute, kRouteCount> routes_{};
    std::atomic<std::uint64_t> storeErrors_{0};
};

// A Prometheus label value with backslashes, quotes and line breaks escaped.
std::string PrometheusLabel(const std::string& value);

}  // namespace tess::scores
