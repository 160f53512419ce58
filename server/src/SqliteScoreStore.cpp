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
    auto above = session->Neighbours(submission, *stored, true, submission.around, failed);
    auto below = session->Neighbours(submission, *stored, false, submission.around, failed);
    for (std::size_t i = 0; i < above.size(); ++i) {
      above[i].position = result.position - 1 - static_cast<std::int64_t>(i);
    }
    result.around.assign(above.rbegin(), above.rend());
    result.around.push_back(RankedPlayer{submission.playerName, stored->score, submission.avt, result.position});
    for (std::size_t i = 0; i < below.size(); ++i) {
      below[i].position = result.position + 1 + static_cast<std::int64_t>(i);
      result.around.push_back(std::move(below[i]));
    }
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
