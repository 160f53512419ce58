#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RedisLane.h"
#include "RedisScripts.h"
#include "RedisTopCache.h"
#include "ScoreStore.h"

namespace tess::scores {

// Bests in Redis: a sorted set per board whose members carry the rows, every change made by a script that Redis
// runs atomically (see RedisScripts.h). The server keeps nothing of its own but its connections (a few
// lanes, each carrying many callers' commands at once) and copies of top rows that Redis confirms on
// every submit, so any number of servers can share one Redis.
// When Redis does not answer, calls report Unavailable and the next call connects again.
class RedisScoreStore final : public ScoreStore {
public:
    explicit RedisScoreStore(RedisSettings settings);
    ~RedisScoreStore() override;

    SubmitResult Submit(const Submission& submission) override;
    std::optional<std::int64_t> Best(const std::string& ime, const std::string& nameGame,
                                     const std::string& modeGame) override;
    StoreOutcome Ping() override;
    BoardRows Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) override;
    BoardList Boards() override;
    RemoveResult Remove(const std::string& ime) override;
    StoreOutcome Export(const EntrySink& sink) override;
    StoreOutcome Import(const EntrySource& source) override;

    // The board id in keys: game and mode with '%', ':', '{' and '}' escaped, joined by ':'.
    static std::string BoardId(const std::string& nameGame, const std::string& modeGame);

private:
    // Sends commands over the least busy lane and gets their replies; a lane whose connection had died
    // is tried once more, on a new one. False with `outcome` set when Redis did not answer.
    bool Exchange(const std::vector<RedisCommand>& commands, std::vector<RedisReplyPtr>& replies,
                  StoreOutcome& outcome);
    // Runs one script; nullptr with `outcome` set when it could not.
    RedisReplyPtr Run(redis::Script script, const std::vector<std::string>& keys, const std::vector<std::string>& args,
                      StoreOutcome& outcome);
    // Runs plain commands in one round trip; an error reply fails the call.
    bool Pipeline(const std::vector<RedisCommand>& commands, std::vector<RedisReplyPtr>& replies,
                  StoreOutcome& outcome);
    std::vector<std::string> KeepKeys(const std::string& boardId) const;
    // Every board's id, sorted; nullopt with `outcome` set when Redis did not answer.
    std::optional<std::vector<std::string>> BoardIds(StoreOutcome& outcome);

    RedisLane& LeastBusyLane();

    std::vector<std::unique_ptr<RedisLane>> lanes_;
    std::mutex mutex_;
    std::array<std::string, redis::kScriptCount> shas_;
    redis::TopCache topCache_;
};

}  // namespace tess::scores
