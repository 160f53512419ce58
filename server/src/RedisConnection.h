#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace tess::scores {

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const;
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyDeleter>;

struct RedisSettings {
    std::string host = "127.0.0.1";
    int port = 6379;
    int database = 0;
    std::string password;  // AUTH when not empty; never logged
    std::chrono::milliseconds connectTimeout{1000};
    std::chrono::milliseconds commandTimeout{1000};
};

// One connection to Redis (hiredis, blocking, with time-outs). A failed exchange leaves it broken:
// drop it and connect again.
class RedisConnection {
public:
    // Connects, authenticates and selects the database; nullptr and `error` set on failure.
    static std::unique_ptr<RedisConnection> Connect(const RedisSettings& settings, std::string& error);

    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;
    ~RedisConnection();

    // One command; nullptr with `error` when the exchange failed (the connection is then broken). An
    // error reply from Redis is a reply, not a failure.
    RedisReplyPtr Command(const std::vector<std::string>& args, std::string& error);
    // Several commands in one round trip; their replies in order, or false with `error`.
    bool Pipeline(const std::vector<std::vector<std::string>>& commands, std::vector<RedisReplyPtr>& replies,
                  std::string& error);

    bool Broken() const { return broken_; }

    explicit RedisConnection(redisContext* context) : context_(context) {}

private:
    bool Append(const std::vector<std::string>& args);
    RedisReplyPtr Read(std::string& error);

    redisContext* context_;
    bool broken_ = false;
};

}  // namespace tess::scores
