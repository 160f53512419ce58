/*
 * Wraps a blocking hiredis context so that requests and replies stay paired. Connect builds a
 * usable connection or none; Command and Pipeline queue through Append and collect through Read,
 * one reply per queued command. Redis answers in order and without tags, so after a failure nobody
 * can tell which reply belongs to which command. That is why broken_ is never reset and later
 * calls are refused.
 */
#include "RedisConnection.h"

#include <hiredis/hiredis.h>

namespace tess::scores {

namespace {

// The microseconds must stay below one second, hence the split: 1500 ms becomes 1 s and 500000 us.
timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

}  // namespace

void RedisReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

std::unique_ptr<RedisConnection> RedisConnection::Connect(const RedisSettings& settings, std::string& error) {
    redisContext* context =
        redisConnectWithTimeout(settings.host.c_str(), settings.port, ToTimeval(settings.connectTimeout));
    // hiredis reports most failures inside a context that still has to be freed; a null context
    // means it could not be allocated. The message is copied before the free.
    if (!context || context->err) {
        error = context ? context->errstr : "out of memory";
        if (context) redisFree(context);
        return nullptr;
    }
    // The object owns the context from here on, so the early returns below free it through the
    // destructor.
    auto connection = std::make_unique<RedisConnection>(context);
    if (redisSetTimeout(context, ToTimeval(settings.commandTimeout)) != REDIS_OK) {
        error = "cannot set the Redis time-out";
        return nullptr;
    }
    redisEnableKeepAlive(context);
    // Command returns an error reply as a normal reply, so a refused AUTH or SELECT has to be
    // recognised by its type.
    auto check = [&](std::vector<std::string> command, const char* what) {
        auto reply = connection->Command(command, error);
        if (!reply) return false;
        if (reply->type == REDIS_REPLY_ERROR) {
            error = std::string(what) + ": " + std::string(reply->str, reply->len);
            return false;
        }
        return true;
    };
    // AUTH goes first because a server that demands a password refuses SELECT before it.
    if (!settings.password.empty() && !check({"AUTH", settings.password}, "AUTH")) return nullptr;
    if (settings.database != 0 && !check({"SELECT", std::to_string(settings.database)}, "SELECT")) return nullptr;
    return connection;
}

RedisConnection::~RedisConnection() { redisFree(context_); }

bool RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const auto& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    // Only adds the command to hiredis's output buffer; the first Read sends it. The explicit
    // lengths let arguments hold spaces, line breaks and zero bytes.
    return redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) == REDIS_OK;
}

RedisReplyPtr RedisConnection::Read(std::string& error) {
    void* reply = nullptr;
    // Writes out whatever is still buffered, then blocks until one reply is in or the command
    // time-out passes.
    if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
        broken_ = true;
        error = context_->err ? context_->errstr : "no reply";
        if (reply) freeReplyObject(reply);
        return nullptr;
    }
    return RedisReplyPtr(static_cast<redisReply*>(reply));
}

RedisReplyPtr RedisConnection::Command(const std::vector<std::string>& args, std::string& error) {
    if (broken_) {
        error = "connection already broken";
        return nullptr;
    }
    if (!Append(args)) {
        // Part of the work may already sit in the buffer, so the connection cannot be used for
        // another command.
        broken_ = true;
        error = context_->err ? context_->errstr : "cannot queue the command";
        return nullptr;
    }
    return Read(error);
}

bool RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands,
                               std::vector<RedisReplyPtr>& replies, std::string& error) {
    replies.clear();
    if (broken_) {
        error = "connection already broken";
        return false;
    }
    for (const auto& command : commands) {
        if (!Append(command)) {
            broken_ = true;
            error = context_->err ? context_->errstr : "cannot queue the command";
            return false;
        }
    }
    // Everything is queued by now, so the first Read sends the whole lot. On a failure midway,
    // replies holds only those read so far.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        auto reply = Read(error);
        if (!reply) return false;
        replies.push_back(std::move(reply));
    }
    return true;
}

}  // namespace tess::scores
