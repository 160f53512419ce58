#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RedisConnection.h"

namespace tess::scores {

using RedisCommand = std::vector<std::string>;

// Whether the connection an exchange failed on had been made for it (then Redis does not answer) or
// had served before (then it may have died since, as all do when Redis restarts).
enum class RedisLink { Fresh, Reused };

struct LaneReply {
    bool answered = false;
    std::vector<RedisReplyPtr> replies;  // one per command, in order, when answered
    std::string error;                   // when not answered
    RedisLink link = RedisLink::Reused;
};

// One connection to Redis and one thread that speaks over it. Callers queue their commands and wait;
// the thread sends everything queued while the previous batch was out in one write and reads the
// replies in order, so Redis reads, and writes back, many callers' commands at a time. A caller's
// commands stay together and in order. A failed exchange fails the whole batch and drops the
// connection; the next batch connects again.
class RedisLane {
public:
    explicit RedisLane(RedisSettings settings);
    RedisLane(const RedisLane&) = delete;
    RedisLane& operator=(const RedisLane&) = delete;
    ~RedisLane();

    LaneReply Exchange(std::vector<RedisCommand> commands);

    // Callers queued or being answered (for spreading callers over lanes).
    std::size_t Load() const;

private:
    struct Call;
    void Run();
    void Answer(std::vector<std::shared_ptr<Call>>& batch);

    RedisSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Call>> queue_;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    std::unique_ptr<RedisConnection> connection_;  // only the thread touches it
    std::thread thread_;
};

}  // namespace tess::scores
