#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tess::scores {

using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// At most `perMinute` requests per key over any minute on average, in bursts of up to as many; each
// key's allowance refills steadily. Keys that have been quiet long enough to be full again are
// forgotten, so memory follows the keys seen in about the last minute. Safe from many threads.
class RateLimiter {
public:
    // `perMinute` 0 lets everything through. `now` is the clock (the steady clock when empty).
    explicit RateLimiter(int perMinute, SteadyNow now = {});

    // Counts one request for `key`: nullopt when allowed, else the whole seconds until it would be.
    std::optional<int> Take(std::string_view key);

    int perMinute() const { return perMinute_; }

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point refilled;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
        std::size_t sweepAt = 1024;
    };
    static constexpr std::size_t kShards = 16;

    void Sweep(Shard& shard, std::chrono::steady_clock::time_point now);
    double Refilled(const Bucket& bucket, std::chrono::steady_clock::time_point now) const;

    int perMinute_;
    double perSecond_;
    SteadyNow now_;
    std::array<Shard, kShards> shards_;
};

}  // namespace tess::scores
