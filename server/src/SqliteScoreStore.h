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
// one in-process lock (so SQLite never has to make them wait), reads run side by side.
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
