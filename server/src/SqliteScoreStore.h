#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ScoreStore.h"

namespace tess::scores {

class SqliteSession;

// Bests in one SQLite file in WAL mode. Holds `connections` connections: writes take turns behind
// one in-process lock (so SQLite never has to make them wait), reads run side by side. A rank is a sum
// of band counts kept in the same transaction as the best (see RankBands.h), so it costs the same on
// a board of a thousand devices as on one of a million.
class SqliteScoreStore final : public ScoreStore {
 public:
  static constexpr int kDefaultConnections = 8;

  // Opens or creates the database; nullptr and `error` set on failure.
  static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, int connections, std::string& error);

  explicit SqliteScoreStore(std::vector<std::unique_ptr<SqliteSession>> sessions);
  ~SqliteScoreStore() override;

  SubmitResult Submit(const Submission& submission) override;
  std::optional<std::int64_t> Best(const std::string& ime, const std::string& nameGame,
                                   const std::string& modeGame) override;
  StoreOutcome Ping() override;
  BoardRows Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) override;
  BoardList Boards() override;
  RemoveResult Remove(const std::string& ime) override;
  StoreOutcome Export(const EntrySink& sink) override;
  // Stores the entries without counting, then recounts each board they touched, all in one transaction:
  // fast for a whole board, and it holds the board's writes for as long as a recount takes.
  StoreOutcome Import(const EntrySource& source) override;

 private:
  class Lease;

  std::unique_ptr<SqliteSession> Acquire();
  void Release(std::unique_ptr<SqliteSession> session);

  std::mutex writeMutex_;
  std::mutex poolMutex_;
  std::condition_variable poolReady_;
  std::vector<std::unique_ptr<SqliteSession>> idle_;
};

}  // namespace tess::scores
