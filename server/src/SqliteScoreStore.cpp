/*
 * Keeps bests in SQLite with one writing session and a pool of reading ones. Submit queues a
 * pointer to an entry on the caller's stack and sleeps; the store's thread swaps out the whole
 * queue, writes it in one transaction, reads the boards and wakes the callers. Remove and Import
 * use the same writer on the caller's thread, so writeMutex_ keeps them apart from a batch. The
 * other calls lease a session from the pool and wait when none is idle. queueMutex_ guards the
 * queue, the closing flag and the done marks; poolMutex_ guards the idle sessions.
 */
#include "SqliteScoreStore.h"

#include <algorithm>
#include <map>

#include "SqliteSession.h"
#include "WalCheckpointer.h"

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

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::string& path, int connections, std::string& error) {
    std::vector<std::unique_ptr<SqliteSession>> sessions;
    // At least one reader, or Acquire would wait forever.
    const int count = std::max(1, connections);
    for (int i = 0; i < count; ++i) {
        // Only the first session creates or upgrades the tables; the later ones prepare their
        // statements against tables that must already exist.
        auto session = SqliteSession::Open(path, i == 0, error);
        if (!session) {
            error = "database " + path + ": " + error;
            return nullptr;
        }
        sessions.push_back(std::move(session));
    }
    auto writer = SqliteSession::Open(path, false, error);
    auto checkpointer = writer ? WalCheckpointer::Open(path, error) : nullptr;
    if (!checkpointer) {
        error = "database " + path + ": " + error;
        return nullptr;
    }
    return std::make_unique<SqliteScoreStore>(std::move(writer), std::move(sessions), std::move(checkpointer));
}

SqliteScoreStore::SqliteScoreStore(std::unique_ptr<SqliteSession> writer,
                                   std::vector<std::unique_ptr<SqliteSession>> readers,
                                   std::unique_ptr<WalCheckpointer> checkpointer)
    : writer_(std::move(writer)),
      checkpointer_(std::move(checkpointer)),
      idle_(std::move(readers)),
      server_([this] { Serve(); }) {}

SqliteScoreStore::~SqliteScoreStore() {
    {
        // Set under the lock, so that the flag cannot change between the thread's test of it and
        // its going to sleep, which would lose the wake-up.
        std::lock_guard lock(queueMutex_);
        closing_ = true;
    }
    queued_.notify_one();
    // Joins before the members go, since the thread uses them; it first serves whatever is still
    // queued.
    server_.join();
}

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

// One waiting submission. It lives on the submitter's stack and the queue holds only its address,
// so it must stay put until `done` is set; `submission` is borrowed for the same time.
struct SqliteScoreStore::PendingSubmit {
    const Submission* submission = nullptr;
    SubmitResult result;
    bool done = false;
    std::condition_variable ready;
};

SubmitResult SqliteScoreStore::Submit(const Submission& submission) {
    PendingSubmit mine;
    mine.submission = &submission;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    queued_.notify_one();
    // The lock is held from queueing to waiting, so the entry cannot be marked done unnoticed in
    // between.
    mine.ready.wait(lock, [&mine] { return mine.done; });
    return std::move(mine.result);
}

// The database thread: serves whatever has queued up while it was busy, until the store closes.
void SqliteScoreStore::Serve() {
    while (true) {
        std::vector<PendingSubmit*> batch;
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // Tests the queue and not closing_, so entries queued before closing are still
            // answered.
            if (queue_.empty()) return;
            // Takes the queue in one move: three submissions that arrived during the last batch
            // become one batch of three, and new ones can queue meanwhile.
            batch.swap(queue_);
        }
        {
            std::lock_guard write(writeMutex_);
            ServeBatch(batch);
        }
        checkpointer_->Wrote();
        // Under the lock: a submitter may return, and its pending entry go, as soon as it sees `done`.
        std::lock_guard lock(queueMutex_);
        for (auto* pending : batch) {
            pending->done = true;
            pending->ready.notify_one();
        }
    }
}

// Needs an open transaction on the writer. True means nothing failed, also when the score was not
// an improvement; after false the caller must roll back, as the player may already be written.
bool SqliteScoreStore::WriteOne(const Submission& s) {
    SqliteSession& session = *writer_;
    bool failed = false;
    const BoardKey board = KeyOf(s);
    const auto stored = session.LoadScore(s.ime, board, failed);
    if (failed || !session.SavePlayer(s.ime, s.playerName, s.avt)) return false;
    // An equal score changes nothing either: a device at 500 that reports 500 again keeps its
    // ordinal and so its place among the ties.
    if (stored && s.score <= stored->score) return true;
    const auto boardId = session.BoardId(board, true, failed);
    return boardId && session.SaveBest(s.ime, board, *boardId, stored, s.score);
}

void SqliteScoreStore::ServeBatch(const std::vector<PendingSubmit*>& batch) {
    SqliteSession& session = *writer_;
    auto fail = [&session](PendingSubmit& pending, const char* step) {
        pending.result.outcome = StoreOutcome::Failed(std::string(step) + ": " + session.LastError());
        session.Rollback();
    };
    // The writes in one transaction; should one fail, each on its own, so that the others are not lost
    // with it.
    bool done = session.BeginWrite();
    for (std::size_t i = 0; done && i < batch.size(); ++i) done = WriteOne(*batch[i]->submission);
    done = done && session.Commit();
    if (!done) {
        session.Rollback();
        for (auto* pending : batch) {
            // In a batch of five where the third cannot be written, this round stores the other
            // four, each with a commit of its own.
            if (!session.BeginWrite() || !WriteOne(*pending->submission) || !session.Commit()) fail(*pending, "write");
        }
    }
    // Then every board in one snapshot, on the connection that wrote it, whose cache is still warm.
    if (!session.BeginRead()) {
        for (auto* pending : batch) {
            // The writes are committed by now, so this failure is about the board in the reply;
            // the stored best stays.
            if (pending->result.outcome.ok()) fail(*pending, "begin read");
        }
        return;
    }
    // The top rows are the same for every submission to a board: read once each.
    std::map<std::pair<std::string, std::string>, std::vector<RankedPlayer>> tops;
    for (auto* pending : batch) {
        if (!pending->result.outcome.ok()) continue;
        const Submission& s = *pending->submission;
        auto top = tops.find({s.nameGame, s.modeGame});
        bool failed = false;
        if (top == tops.end()) {
            auto rows = session.Page(KeyOf(s), 0, kTopCount, failed);
            if (!failed) top = tops.emplace(std::make_pair(s.nameGame, s.modeGame), std::move(rows)).first;
        }
        if (failed || !ReadBoard(s, pending->result)) {
            fail(*pending, "read board");
            continue;
        }
        // Copied, not moved: later submissions to the same board take the same rows.
        pending->result.top = top->second;
    }
    if (!session.Commit()) {
        for (auto* pending : batch) {
            if (pending->result.outcome.ok()) fail(*pending, "read board");
        }
    }
}

// Runs after the whole batch is written, so it reports the stored best, not the submitted score: a
// device that sent 100 and 200 to one board in a batch gets 200 in both replies.
bool SqliteScoreStore::ReadBoard(const Submission& submission, SubmitResult& result) {
    SqliteSession& session = *writer_;
    const BoardKey board = KeyOf(submission);
    bool failed = false;
    const auto stored = session.LoadScore(submission.ime, board, failed);
    // A missing row or board is an error here: the submission was committed before, and
    // writeMutex_ keeps Remove out until the batch is served.
    const auto boardId = failed || !stored ? std::nullopt : session.BoardId(board, false, failed);
    if (!boardId) return false;
    result.score = stored->score;
    result.avt = submission.avt;
    result.position = session.Position(*boardId, board, *stored);
    if (result.position == 0) return false;
    auto above = session.Neighbours(board, *stored, true, submission.around, failed);
    auto below = failed ? decltype(above){} : session.Neighbours(board, *stored, false, submission.around, failed);
    if (failed) return false;
    // Rows come nearest first. At position 5 with two rows above, above[0] gets 4 and above[1]
    // gets 3; the reversed copy then lists 3, 4, the device's own 5, and 6 onward.
    for (std::size_t i = 0; i < above.size(); ++i) {
        above[i].position = result.position - 1 - static_cast<std::int64_t>(i);
    }
    result.around.assign(above.rbegin(), above.rend());
    result.around.push_back(RankedPlayer{submission.playerName, stored->score, submission.avt, result.position});
    for (std::size_t i = 0; i < below.size(); ++i) {
        below[i].position = result.position + 1 + static_cast<std::int64_t>(i);
        result.around.push_back(std::move(below[i]));
    }
    return true;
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
    // Waits for the batch being served, and holds back the next one until the removal is committed
    // or undone.
    std::lock_guard write(writeMutex_);
    SqliteSession* session = writer_.get();
    RemoveResult result;
    bool failed = false;
    bool done = session->BeginWrite();
    // The list is read to its end before deletions start, because they remove the rows it comes
    // from.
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
    checkpointer_->Wrote();
    return result;
}

StoreOutcome SqliteScoreStore::Export(const EntrySink& sink) {
    Lease session(*this);
    // One snapshot for the whole walk, so the export is a consistent copy.
    const bool done = session->BeginRead() && session->Export(sink) && session->Commit();
    if (done) return {};
    auto outcome = StoreOutcome::Failed(session->LastError());
    // Also ends the snapshot when the sink stopped the walk, so the session does not return to the
    // pool with a transaction open.
    session->Rollback();
    return outcome;
}

StoreOutcome SqliteScoreStore::Import(const EntrySource& source) {
    // Held while `source` runs: it must not call Submit, Remove or Import on this store, which
    // would wait for this lock.
    std::lock_guard write(writeMutex_);
    SqliteSession* session = writer_.get();
    if (!session->BeginWrite()) return StoreOutcome::Failed(session->LastError());
    auto seq = session->LastSeq();
    std::map<std::pair<std::string, std::string>, std::int64_t> touched;
    bool done = seq.has_value();
    while (done) {
        const auto entry = source();
        if (!entry) break;
        const BoardKey board{entry->nameGame, entry->modeGame};
        bool failed = false;
        const auto stored = session->LoadScore(entry->ime, board, failed);
        done = !failed && session->SavePlayer(entry->ime, entry->playerName, entry->avt);
        if (done && (!stored || entry->score > stored->score)) {
            const auto boardId = session->BoardId(board, true, failed);
            // The counter moves on only for entries being stored: with a last value of 40, the
            // first one kept gets 41.
            done = boardId && session->SaveBestUncounted(entry->ime, board, entry->score, ++*seq);
            if (done) touched[{board.nameGame, board.modeGame}] = *boardId;
        }
    }
    // A board is recounted once, however many of its entries were stored.
    for (const auto& [key, boardId] : touched) {
        done =
            done && session->RebuildCounts(boardId, BoardKey{key.first, key.second}, SqliteSession::TieOrdinals::Keep);
    }
    done = done && session->SetLastSeq(*seq) && session->Commit();
    StoreOutcome outcome;
    if (!done) {
        outcome = StoreOutcome::Failed(session->LastError());
        session->Rollback();
    }
    // Folds the import's pages into the database now: left in the write-ahead log, every later read
    // would look them up there.
    session->Checkpoint();
    return outcome;
}

}  // namespace tess::scores
