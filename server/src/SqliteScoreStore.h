#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ScoreStore.h"

namespace tess::scores {

class SqliteSession;
class WalCheckpointer;

// Bests in one SQLite file in WAL mode. A rank is a sum of band counts kept in the same transaction as
// the best (see RankBands.h), so it costs the same on a board of a thousand devices as on a million.
//
// Submissions go through one connection on a thread of the store's own: it writes every submission
// that queued up while it was busy in one transaction, then reads their boards in one snapshot. A
// connection's page cache is emptied whenever another connection writes, so this one connection,
// which does all the writing, keeps its cache warm; and one commit serves many. The other
// `connections` serve the operator calls (Best, Top, Boards, Ping, Export) side by side. The log is
// copied back into the database on a thread of its own (WalCheckpointer).
class SqliteScoreStore final : public ScoreStore {
public:
    static constexpr int kDefaultConnections = 4;

    // Opens or creates the database; nullptr and `error` set on failure.
    static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, int connections, std::string& error);

    SqliteScoreStore(std::unique_ptr<SqliteSession> writer, std::vector<std::unique_ptr<SqliteSession>> readers,
                     std::unique_ptr<WalCheckpointer> checkpointer);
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

    struct PendingSubmit;

    std::unique_ptr<SqliteSession> Acquire();
    void Release(std::unique_ptr<SqliteSession> session);
    void Serve();
    // Writes and reads for a batch of submissions on the writer; with writeMutex_ held.
    void ServeBatch(const std::vector<PendingSubmit*>& batch);
    bool WriteOne(const Submission& submission);
    // The submission's best, place and around rows (not the top rows) into `result`.
    bool ReadBoard(const Submission& submission, SubmitResult& result);

    std::unique_ptr<SqliteSession> writer_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::mutex writeMutex_;  // held while using writer_
    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<SqliteSession>> idle_;
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<PendingSubmit*> queue_;
    bool closing_ = false;
    std::thread server_;  // last: it starts once everything above is ready
};

}  // namespace tess::scores
