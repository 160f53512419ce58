#include "SqliteScoreStore.h"

#include <algorithm>
#include <map>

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

namespace {

BoardKey KeyOf(const Submission& submission) { return BoardKey{submission.nameGame, submission.modeGame}; }

}  // namespace

SubmitResult SqliteScoreStore::Submit(const Submission& submission) {
  SubmitResult result;
  Lease session(*this);
  const BoardKey board = KeyOf(submission);

  auto fail = [&](const char* step) {
    SubmitResult failed;
    failed.outcome = StoreOutcome::Failed(std::string(step) + ": " + session->LastError());
    session->Rollback();
    return failed;
  };

  {
    std::lock_guard write(writeMutex_);
    if (!session->BeginWrite()) return fail("begin");
    bool failed = false;
    const auto stored = session->LoadScore(submission.ime, board, failed);
    if (failed || !session->SavePlayer(submission.ime, submission.playerName, submission.avt)) return fail("write");
    if (!stored || submission.score > stored->score) {
      const auto boardId = session->BoardId(board, true, failed);
      if (!boardId || !session->SaveBest(submission.ime, board, *boardId, stored, submission.score)) {
        return fail("write");
      }
    }
    if (!session->Commit()) return fail("commit");
  }

  // The board is read in a snapshot of its own so that reads of different requests overlap.
  if (!session->BeginRead()) return fail("begin read");
  bool failed = false;
  const auto stored = session->LoadScore(submission.ime, board, failed);
  const auto boardId = failed || !stored ? std::nullopt : session->BoardId(board, false, failed);
  if (!boardId) return fail("read best");
  result.score = stored->score;
  result.avt = submission.avt;
  result.position = session->Position(*boardId, board, *stored);
  if (result.position == 0) return fail("read rank");
  result.top = session->Page(board, 0, kTopCount, failed);
  auto above = failed ? decltype(result.top){} : session->Neighbours(board, *stored, true, submission.around, failed);
  auto below = failed ? decltype(result.top){} : session->Neighbours(board, *stored, false, submission.around, failed);
  if (failed || !session->Commit()) return fail("read board");
  for (std::size_t i = 0; i < above.size(); ++i) {
    above[i].position = result.position - 1 - static_cast<std::int64_t>(i);
  }
  result.around.assign(above.rbegin(), above.rend());
  result.around.push_back(RankedPlayer{submission.playerName, stored->score, submission.avt, result.position});
  for (std::size_t i = 0; i < below.size(); ++i) {
    below[i].position = result.position + 1 + static_cast<std::int64_t>(i);
    result.around.push_back(std::move(below[i]));
  }
  return result;
}

std::optional<std::int64_t> SqliteScoreStore::Best(const std::string& ime, const std::string& nameGame,
                                                   const std::string& modeGame) {
  Lease session(*this);
  bool failed = false;
  const auto stored = session->LoadScore(ime, BoardKey{nameGame, modeGame}, failed);
  if (!stored) return std::nullopt;
  return stored->score;
}

StoreOutcome SqliteScoreStore::Ping() {
  Lease session(*this);
  if (!session->Ping()) return StoreOutcome::Failed(session->LastError());
  return {};
}

BoardRows SqliteScoreStore::Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) {
  Lease session(*this);
  BoardRows result;
  bool failed = false;
  result.rows = session->Page(BoardKey{nameGame, modeGame}, 0, count, failed);
  if (failed) result.outcome = StoreOutcome::Failed(session->LastError());
  return result;
}

BoardList SqliteScoreStore::Boards() {
  Lease session(*this);
  BoardList result;
  bool failed = false;
  result.boards = session->Boards(failed);
  if (failed) result.outcome = StoreOutcome::Failed(session->LastError());
  return result;
}

RemoveResult SqliteScoreStore::Remove(const std::string& ime) {
  Lease session(*this);
  std::lock_guard write(writeMutex_);
  RemoveResult result;
  bool failed = false;
  bool done = session->BeginWrite();
  const auto boards = done ? session->BoardsOf(ime, failed) : std::vector<BoardKey>{};
  done = done && !failed;
  for (const auto& board : boards) {
    const auto stored = done ? session->LoadScore(ime, board, failed) : std::nullopt;
    const auto boardId = stored ? session->BoardId(board, false, failed) : std::nullopt;
    done = done && boardId && session->DeleteBest(ime, board, *boardId, *stored);
  }
  done = done && session->RemovePlayer(ime) && session->Commit();
  if (!done) {
    result.outcome = StoreOutcome::Failed(session->LastError());
    session->Rollback();
    return result;
  }
  result.boards = static_cast<int>(boards.size());
  return result;
}

StoreOutcome SqliteScoreStore::Export(const EntrySink& sink) {
  Lease session(*this);
  // One snapshot for the whole walk, so the export is a consistent copy.
  const bool done = session->BeginRead() && session->Export(sink) && session->Commit();
  if (done) return {};
  auto outcome = StoreOutcome::Failed(session->LastError());
  session->Rollback();
  return outcome;
}

StoreOutcome SqliteScoreStore::Import(const EntrySource& source) {
  Lease session(*this);
  std::lock_guard write(writeMutex_);
  if (!session->BeginWrite()) return StoreOutcome::Failed(session->LastError());
  std::map<std::pair<std::string, std::string>, std::int64_t> touched;
  bool done = true;
  while (done) {
    const auto entry = source();
    if (!entry) break;
    const BoardKey board{entry->nameGame, entry->modeGame};
    bool failed = false;
    const auto stored = session->LoadScore(entry->ime, board, failed);
    done = !failed && session->SavePlayer(entry->ime, entry->playerName, entry->avt);
    if (done && (!stored || entry->score > stored->score)) {
      const auto boardId = session->BoardId(board, true, failed);
      done = boardId && session->SaveBestUncounted(entry->ime, board, entry->score);
      if (done) touched[{board.nameGame, board.modeGame}] = *boardId;
    }
  }
  for (const auto& [key, boardId] : touched) {
    done = done && session->RebuildCounts(boardId, BoardKey{key.first, key.second});
  }
  if (done && session->Commit()) return {};
  auto outcome = StoreOutcome::Failed(session->LastError());
  session->Rollback();
  return outcome;
}

}  // namespace tess::scores
