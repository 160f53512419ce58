#pragma once
// Records kept in memory for the runner's dump until it takes them. Only the newest `capacity` wait:
// a game that is never dumped (every desktop session) must not grow without end.
#include <cstddef>
#include <deque>

#include <nlohmann/json.hpp>

namespace tess {

class RecordWindow {
public:
    explicit RecordWindow(size_t capacity) : capacity_(capacity) {}

    void Push(nlohmann::json record) {
        pending_.push_back(std::move(record));
        while (pending_.size() > capacity_) {
            pending_.pop_front();
            ++dropped_;
        }
    }
    // The records not taken yet, oldest first.
    const std::deque<nlohmann::json>& Pending() const { return pending_; }
    // The pending records as a JSON array; they are then gone.
    nlohmann::json Take() {
        nlohmann::json out = nlohmann::json::array();
        for (auto& r : pending_) out.push_back(std::move(r));
        pending_.clear();
        return out;
    }
    // How many were pushed out unseen.
    size_t Dropped() const { return dropped_; }

private:
    size_t capacity_;
    std::deque<nlohmann::json> pending_;
    size_t dropped_ = 0;
};

}  // namespace tess
