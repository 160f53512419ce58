#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScoreStore.h"
#include "SqliteConnection.h"

namespace tess::scores {

// One connection with its prepared statements. Every value reaches SQL as a bound parameter.
// Not thread-safe: one thread at a time.
class SqliteSession {
 public:
  // Opens a connection; `createSchema` also switches the file to WAL and creates the tables.
  static std::unique_ptr<SqliteSession> Open(const std::string& path, bool createSchema, std::string& error);

  explicit SqliteSession(std::unique_ptr<SqliteConnection> connection);

  bool BeginWrite();
  bool BeginRead();
  bool Commit();
  void Rollback();

  bool SavePlayer(const std::string& ime, const std::string& playerName, int avt);

  struct StoredScore {
    std::int64_t score = 0;
    std::int64_t seq = 0;
  };
  // The stored best, nullopt when there is none; `failed` set on a database error.
  std::optional<StoredScore> LoadScore(const Submission& key, bool& failed);
  // Stores a new best; `score` must be higher than the stored one.
  bool SaveScore(const Submission& key, std::int64_t score);

  // 1-based position of a stored best within its game and mode; 0 on a database error.
  std::int64_t Position(const Submission& key, const StoredScore& stored);
  // Rows [offset, offset + limit) of the board; `failed` set on a database error.
  std::vector<RankedPlayer> Page(const Submission& key, std::int64_t offset, std::int64_t limit, bool& failed);

  // Up to `limit` rows next to a stored best, nearest first, ranked above it (`above`) or below.
  // Seeks the index from the row itself, so the cost does not grow with the row's position.
  // Positions are left 0 for the caller to fill.
  std::vector<RankedPlayer> Neighbours(const Submission& key, const StoredScore& stored, bool above,
                                       std::int64_t limit, bool& failed);

  const std::string& LastError() const { return lastError_; }
  bool Prepared() const { return prepared_; }

 private:
  bool Prepare(std::unique_ptr<Statement>& slot, const char* sql);
  bool Run(Statement& statement);
  bool Fail(Statement& statement);
  bool Collect(Statement& statement, std::int64_t limit, std::vector<RankedPlayer>& rows);
  std::optional<std::int64_t> NextSeq();

  std::unique_ptr<SqliteConnection> connection_;
  std::unique_ptr<Statement> beginWrite_, beginRead_, commit_, rollback_;
  std::unique_ptr<Statement> savePlayer_, loadScore_, nextSeq_, saveScore_;
  std::unique_ptr<Statement> countHigher_, countTiedEarlier_, page_;
  std::unique_ptr<Statement> tiedEarlier_, higher_, tiedLater_, lower_;
  std::string lastError_;
  bool prepared_ = false;
};

}  // namespace tess::scores
