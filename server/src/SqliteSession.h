#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScoreStore.h"
#include "SqliteConnection.h"

namespace tess::scores {

// Which board a key belongs to: its game and mode.
struct BoardKey {
    std::string nameGame;
    std::string modeGame;
};

// One connection with its prepared statements. Every value reaches SQL as a bound parameter.
// Not thread-safe: one thread at a time. Calls that can fail return false (or nullopt with `failed`
// set) and leave the reason in LastError().
class SqliteSession {
public:
    // Opens a connection; `createSchema` also switches the file to WAL and creates or upgrades the tables.
    static std::unique_ptr<SqliteSession> Open(const std::string& path, bool createSchema, std::string& error);

    explicit SqliteSession(std::unique_ptr<SqliteConnection> connection);

    bool BeginWrite();
    bool BeginRead();
    bool Commit();
    void Rollback();

    bool SavePlayer(const std::string& ime, const std::string& playerName, int avt);
    bool RemovePlayer(const std::string& ime);

    struct StoredScore {
        std::int64_t score = 0;
        std::int64_t seq = 0;  // when it was reached, across all boards
        std::int64_t tie = 0;  // its place among the board's devices with that score, from 1
    };
    // The stored best, nullopt when there is none; `failed` set on a database error.
    std::optional<StoredScore> LoadScore(const std::string& ime, const BoardKey& board, bool& failed);

    // The board's id, made when `create` and it is new; nullopt when it does not exist or on failure.
    std::optional<std::int64_t> BoardId(const BoardKey& board, bool create, bool& failed);

    // Stores `score` as the device's new best (above `stored`, if any) and keeps the counts in step.
    bool SaveBest(const std::string& ime, const BoardKey& board, std::int64_t boardId,
                  const std::optional<StoredScore>& stored, std::int64_t score);
    // Takes the device off the board.
    bool DeleteBest(const std::string& ime, const BoardKey& board, std::int64_t boardId, const StoredScore& stored);

    // Stores a best reached at `seq` without counting (for a bulk import): RebuildCounts must follow.
    bool SaveBestUncounted(const std::string& ime, const BoardKey& board, std::int64_t score, std::int64_t seq);
    // The reach counter, read and set around a bulk import (which numbers its entries itself).
    std::optional<std::int64_t> LastSeq();
    bool SetLastSeq(std::int64_t seq);

    enum class TieOrdinals { Keep, Renumber };
    // Recounts a board from its scores: bands and the number of devices, and, with Renumber, the tie
    // ordinals from the reach order (for a file written before they were kept).
    bool RebuildCounts(std::int64_t boardId, const BoardKey& board, TieOrdinals ties);

    // Copies the write-ahead log into the database and empties it, as far as readers allow.
    void Checkpoint();

    // 1-based position of a stored best within its board; 0 on a database error.
    std::int64_t Position(std::int64_t boardId, const BoardKey& board, const StoredScore& stored);
    // Rows [offset, offset + limit) of the board; `failed` set on a database error.
    std::vector<RankedPlayer> Page(const BoardKey& board, std::int64_t offset, std::int64_t limit, bool& failed);

    // Up to `limit` rows next to a stored best, nearest first, ranked above it (`above`) or below.
    // Seeks the index from the row itself, so the cost does not grow with the row's position.
    // Positions are left 0 for the caller to fill.
    std::vector<RankedPlayer> Neighbours(const BoardKey& board, const StoredScore& stored, bool above,
                                         std::int64_t limit, bool& failed);

    // The boards the device has a best on.
    std::vector<BoardKey> BoardsOf(const std::string& ime, bool& failed);
    // Every board with devices, largest first.
    std::vector<BoardSize> Boards(bool& failed);
    // Every entry, board by board, each in the order the scores were reached; false when `sink` stopped
    // the walk or on failure (then LastError() says which).
    bool Export(const EntrySink& sink);

    bool Ping();

    // Fills in the tie ordinals and counts of a file from before they were kept; once.
    bool RecountIfOld();

    const std::string& LastError() const { return lastError_; }
    bool Prepared() const { return prepared_; }

private:
    bool Prepare(std::unique_ptr<Statement>& slot, const char* sql);
    bool Run(Statement& statement);
    bool Fail(Statement& statement);
    bool Fail(std::string message);
    std::optional<std::int64_t> QueryInt(Statement& statement);
    bool Collect(Statement& statement, std::int64_t limit, std::vector<RankedPlayer>& rows);
    // Steps to the end, one `read(statement)` per row.
    template <typename Row, typename Read>
    bool ReadAll(Statement& statement, std::vector<Row>& rows, Read read);
    static RankedPlayer PlayerRow(Statement& statement);
    std::optional<std::int64_t> NextSeq();
    bool MoveCounts(std::int64_t boardId, const BoardKey& board, const std::optional<StoredScore>& from,
                    const std::optional<StoredScore>& to);
    bool CountTieOut(std::int64_t boardId, const BoardKey& board, const StoredScore& from);
    bool CountTieIn(std::int64_t boardId, const StoredScore& to);
    bool AddToTieBand(std::int64_t boardId, std::int64_t score, int level, std::int64_t band, std::int64_t delta);
    // The highest tie ordinal held at `score` on the board (0 when none).
    std::optional<std::int64_t> HighestTie(const BoardKey& board, std::int64_t score);
    bool AddToBand(Statement& add, Statement& drop, std::int64_t delta);

    std::unique_ptr<SqliteConnection> connection_;
    std::unique_ptr<Statement> beginWrite_, beginRead_, commit_, rollback_;
    std::unique_ptr<Statement> savePlayer_, removePlayer_, loadScore_, nextSeq_, nextTie_, saveScore_, deleteScore_;
    std::unique_ptr<Statement> findBoard_, makeBoard_, countDevices_;
    std::unique_ptr<Statement> addScoreBand_, dropScoreBand_, addTieBand_, dropTieBand_, clearTieLevel_, groupSize_;
    std::unique_ptr<Statement> sumScoreBands_, sumTieBands_, countTieRun_;
    std::unique_ptr<Statement> page_, tiedEarlier_, higher_, tiedLater_, lower_;
    std::unique_ptr<Statement> boardsOf_, boards_, export_, ping_, setSeq_;
    std::unique_ptr<Statement> clearScoreBands_, clearTieBands_, renumberTies_, fillScoreBands_, fillTieBands_,
        recountDevices_;
    std::string lastError_;
    bool prepared_ = false;
};

}  // namespace tess::scores
