#include "SqliteScoreStore.h"

#include <algorithm>

#include "SqliteSession.h"

namespace tess::scores {

// Borrows a session from the pool for one call.
class SqliteScoreStore::Lease {
 public:
  explicit Lease(SqliteScoreStore& store) : store_(store), session_(store.Acquire()) {}
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  ~Lease() { store_.Release(std::move(session_)); }
  SqliteSession& operator*() { return *session_; }
  SqliteSession* operator->() { return session_.get(); }

 private:
  SqliteScoreStore& store_;
  std::unique_ptr<SqliteSession> session_;
};

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::string& path, int connections,
                                                         std::string& error) {
  std::vector<std::unique_ptr<SqliteSession>> sessions;
  const int count = std::max(1, connections);
  for (int i = 0; i < count; ++i) {
    auto session = SqliteSession::Open(path, i == 0, error);
    if (!session) {
      error = "database " + path + ": " + error;
      return nullptr;
    }
    sessions.push_back(std::move(session));
  }
  return std::make_unique<SqliteScoreStore>(std::move(sessions));
}

SqliteScoreStore::SqliteScoreStore(std::vector<std::unique_ptr<SqliteSession>> sessions)
    : idle_(std::move(sessions)) {}

SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<SqliteSession> SqliteScoreStore::Acquire() {
  std::unique_lock lock(poolMutex_);
  poolReady_.wait(lock, [this] { return !idle_.empty(); });
  auto session = std::move(idle_.back());
  idle_.pop_back();
  return session;
}

void SqliteScoreStore::Release(std::unique_ptr<SqliteSession> session) {
  {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(session));
  }
  poolReady_.notify_one();
}

SubmitResult SqliteScoreStore::Submit(const Submission& submission) {
  SubmitResult result;
  Lease session(*this);

  auto fail = [&](const char* step) {
    result.ok = false;
    result.error = std::string(step) + ": " + session->LastError();
    return result;
  };

  {
    std::lock_guard write(writeMutex_);
    if (!session->BeginWrite()) return fail("begin");
    bool failed = false;
    const auto stored = session->LoadScore(submission, failed);
    const bool saved = !failed && session->SavePlayer(submission.ime, submission.playerName, submission.avt) &&
                       ((stored && stored->score >= submission.score) || session->SaveScore(submission, submission.score));
    if (!saved || !session->Commit()) {
      result = fail("write");
      session->Rollback();
      return result;
    }
  }

  // The board is read in a snapshot of its own so that reads of different requests overlap.
  if (!session->BeginRead()) return fail("begin read");
  bool failed = false;
  const auto stored = session->LoadScore(submission, failed);
  if (failed || !stored) {
    result = fail("read best");
    session->Rollback();
    return result;
  }
  result.score = stored->score;
  result.avt = submission.avt;
  result.position = session->Position(submission, *stored);
  if (result.position == 0) failed = true;
  if (!failed) result.top = session->Page(submission, 0, kTopCount, failed);
  if (!failed) {
    const std::int64_t first = std::max<std::int64_t>(0, result.position - 1 - submission.around);
    const std::int64_t count = (result.position - 1 - first) + 1 + submission.around;
    result.around = session->Page(submission, first, count, failed);
  }
  if (failed || !session->Commit()) {
    result = fail("read board");
    session->Rollback();
    return result;
  }
  result.ok = true;
  return result;
}

std::optional<std::int64_t> SqliteScoreStore::Best(const std::string& ime, const std::string& nameGame,
                                                   const std::string& modeGame) {
  Lease session(*this);
  Submission key;
  key.ime = ime;
  key.nameGame = nameGame;
  key.modeGame = modeGame;
  bool failed = false;
  const auto stored = session->LoadScore(key, failed);
  if (!stored) return std::nullopt;
  return stored->score;
}

}  // namespace tess::scores
