/*
 * Counts answered requests in relaxed atomics and writes them out as Prometheus text. CountRequest
 * adds to one slot of routes_, picked by the route's enum value; Render walks the same slots and
 * names each through RouteLabel, so the enum order, kRouteCount and the labels have to agree.
 * Counters are only added to here, and the running totals a histogram needs are summed while
 * rendering. The board gauges come from the caller's BoardList and not from stored state.
 */
#include "Metrics.h"

#include <algorithm>
#include <cstdio>

#include "Routes.h"

namespace tess::scores {

namespace {

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a route is added.
const char* RouteLabel(Route route) {
    switch (route) {
        case Route::Submit: return kSubmitPath;
        case Route::Health: return kHealthPath;
        case Route::Metrics: return kMetricsPath;
        case Route::Other: break;
    }
    return "other";
}

// %g drops trailing zeros, so the bounds come out as 0.0005 or 1, not 1.000000.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// The backslash itself is escaped too, or a value ending in one would swallow the closing quote of
// the label.
std::string PrometheusLabel(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

void Metrics::CountRequest(Route route, int status, std::chrono::nanoseconds duration) {
    PerRoute& r = routes_[static_cast<std::size_t>(route)];
    // Statuses outside 100 to 599 are counted at the nearest end so that the index stays inside
    // byStatus: 404 gives 304, 0 gives 0 and 700 gives 499.
    const int index = std::clamp(status, kFirstStatus, kFirstStatus + static_cast<int>(kStatuses) - 1) - kFirstStatus;
    r.byStatus[static_cast<std::size_t>(index)].fetch_add(1, std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(duration).count();
    // lower_bound finds the first bound not below the time, which matches the inclusive le of
    // Prometheus: 0.003 s and 0.005 s both land in bucket 3 (le 0.005). Above 2.5 s it returns the
    // end, index 12, the slot kept for +Inf.
    const auto bucket =
        static_cast<std::size_t>(std::lower_bound(kBounds.begin(), kBounds.end(), seconds) - kBounds.begin());
    r.buckets[bucket].fetch_add(1, std::memory_order_relaxed);
    r.count.fetch_add(1, std::memory_order_relaxed);
    // A negative duration would wrap to a huge unsigned value, so it adds nothing to the sum.
    r.nanos.fetch_add(static_cast<std::uint64_t>(std::max<std::int64_t>(0, duration.count())),
                      std::memory_order_relaxed);
}

std::string Metrics::Render(const BoardList& boards) const {
    std::string out;
    out += "# HELP tessaroo_requests_total Requests answered, by path and status.\n";
    out += "# TYPE tessaroo_requests_total counter\n";
    for (std::size_t route = 0; route < kRouteCount; ++route) {
        const char* path = RouteLabel(static_cast<Route>(route));
        for (std::size_t i = 0; i < kStatuses; ++i) {
            const auto n = routes_[route].byStatus[i].load(std::memory_order_relaxed);
            // Leaves out statuses that were never counted; otherwise each route would print 500
            // lines.
            if (n == 0) continue;
            out += "tessaroo_requests_total{path=\"" + std::string(path) + "\",status=\"" +
                   std::to_string(kFirstStatus + static_cast<int>(i)) + "\"} " + std::to_string(n) + "\n";
        }
    }
    out += "# HELP tessaroo_request_duration_seconds Time from a whole request to its answer, by path.\n";
    out += "# TYPE tessaroo_request_duration_seconds histogram\n";
    for (std::size_t route = 0; route < kRouteCount; ++route) {
        const PerRoute& r = routes_[route];
        const std::string path = RouteLabel(static_cast<Route>(route));
        // A request is counted in one bucket, while Prometheus wants each le to include the
        // smaller ones: slots holding 2, 1, 0 print as 2, 3, 3.
        std::uint64_t cumulative = 0;
        for (std::size_t i = 0; i <= kBounds.size(); ++i) {
            cumulative += r.buckets[i].load(std::memory_order_relaxed);
            const std::string le = i < kBounds.size() ? Number(kBounds[i]) : "+Inf";
            out += "tessaroo_request_duration_seconds_bucket{path=\"" + path + "\",le=\"" + le + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        out += "tessaroo_request_duration_seconds_sum{path=\"" + path + "\"} " +
               Number(static_cast<double>(r.nanos.load(std::memory_order_relaxed)) / 1e9) + "\n";
        out += "tessaroo_request_duration_seconds_count{path=\"" + path + "\"} " +
               std::to_string(r.count.load(std::memory_order_relaxed)) + "\n";
    }
    out += "# HELP tessaroo_store_errors_total Store calls that failed or found the store unavailable.\n";
    out += "# TYPE tessaroo_store_errors_total counter\n";
    out += "tessaroo_store_errors_total " + std::to_string(storeErrors_.load(std::memory_order_relaxed)) + "\n";
    out += "# HELP tessaroo_store_up Whether the store answered this scrape.\n";
    out += "# TYPE tessaroo_store_up gauge\n";
    out += std::string("tessaroo_store_up ") + (boards.outcome.ok() ? "1" : "0") + "\n";
    // Without an answer the board counts are unknown, and printing 0 would look like an empty
    // store.
    if (!boards.outcome.ok()) return out;
    out += "# HELP tessaroo_boards Boards with at least one device.\n";
    out += "# TYPE tessaroo_boards gauge\n";
    out += "tessaroo_boards " + std::to_string(boards.boards.size()) + "\n";
    out += "# HELP tessaroo_board_devices Devices with a best on the board (the largest boards).\n";
    out += "# TYPE tessaroo_board_devices gauge\n";
    // Takes the front of the list, so these are the largest boards only if the store sorts them
    // first, as RedisScoreStore::Boards does.
    const auto shown = std::min(boards.boards.size(), kMaxBoardsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& board = boards.boards[i];
        out += "tessaroo_board_devices{name_game=\"" + PrometheusLabel(board.nameGame) + "\",mode_game=\"" +
               PrometheusLabel(board.modeGame) + "\"} " + std::to_string(board.devices) + "\n";
    }
    return out;
}

}  // namespace tess::scores
