#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RedisConnection.h"
#include "RedisScripts.h"
#include "ScoreStore.h"

namespace tess::scores {

// Bests in Redis: a sorted set per board, names beside it, every change made by a script that Redis
// runs atomically (see RedisScripts.h). The server keeps nothing of its own but a pool of connections,
// so any number of servers can share one Redis. When Redis does not answer, calls report Unavailable
// and the next call connects again.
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
  class Lease;

  // Talks over a pooled connection (`talk` false or a broken connection: it did not answer).
  bool Exchange(const std::function<bool(RedisConnection&, std::string&)>& talk, StoreOutcome& outcome);
  // Runs one script; nullptr with `outcome` set when it could not.
  RedisReplyPtr Run(redis::Script script, const std::vector<std::string>& keys, const std::vector<std::string>& args,
                    StoreOutcome& outcome);
  // Runs plain commands in one round trip.
  bool Pipeline(const std::vector<std::vector<std::string>>& commands, std::vector<RedisReplyPtr>& replies,
                StoreOutcome& outcome);
  std::vector<std::string> KeepKeys(const std::string& boardId) const;
  // Replaces the device ids the rows carry by their names and avatars, in one HMGET.
  bool Name(std::vector<RankedPlayer>& rows, StoreOutcome& outcome);
  // Every board's id, sorted; nullopt with `outcome` set when Redis did not answer.
  std::optional<std::vector<std::string>> BoardIds(StoreOutcome& outcome);

  std::unique_ptr<RedisConnection> Acquire(std::string& error, bool& fresh);
  void Release(std::unique_ptr<RedisConnection> connection);

  RedisSettings settings_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<RedisConnection>> idle_;
  std::array<std::string, redis::kScriptCount> shas_;
};

}  // namespace tess::scores
