/*
 * Keeps a token bucket per key, spread over 16 shards so that different keys seldom wait for the
 * same mutex. Take refills the key's bucket by the time passed, then spends a token or works out
 * the wait, and at times has Sweep drop full buckets. Both change a shard only while its mutex is
 * held.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace tess::scores {

RateLimiter::RateLimiter(int perMinute, SteadyNow now)
    : perMinute_(std::max(0, perMinute)), perSecond_(perMinute_ / 60.0), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
}

double RateLimiter::Refilled(const Bucket& bucket, std::chrono::steady_clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
    // Take reads the clock before it locks, so now can lie before refilled; the clamp keeps tokens
    // from shrinking.
    return std::min<double>(perMinute_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
}

std::optional<int> RateLimiter::Take(std::string_view key) {
    if (perMinute_ == 0) return std::nullopt;
    const auto now = now_();
    Shard& shard = shards_[std::hash<std::string_view>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    auto [it, fresh] = shard.buckets.try_emplace(std::string(key), Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.refilled = now;
    if (bucket.tokens < 1.0) {
        // At 6 a minute a token takes 10 s, so with 0.5 tokens left the wait is 5 s.
        return static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_));
    }
    bucket.tokens -= 1.0;
    if (fresh && shard.buckets.size() >= shard.sweepAt) Sweep(shard, now);
    return std::nullopt;
}

void RateLimiter::Sweep(Shard& shard, std::chrono::steady_clock::time_point now) {
    for (auto it = shard.buckets.begin(); it != shard.buckets.end();) {
        // A full bucket equals the one a new key gets, so erasing it changes no answer.
        if (Refilled(it->second, now) >= perMinute_)
            it = shard.buckets.erase(it);
        else
            ++it;
    }
    // Doubling from what remains keeps sweeps rare: 3000 buckets left put the next one at 6000.
    shard.sweepAt = std::max<std::size_t>(1024, 2 * shard.buckets.size());
}

}  // namespace tess::scores
