/*
 * Runs the SQL of one connection: the player and best rows, and the counts that turn a rank into a
 * few range sums. Scores are counted per level in bands that widen with the level; devices with
 * equal scores are ordered by a tie ordinal, counted in bands of its own from level 1 up. Changing
 * a best writes its row first and then moves the counts, inside a transaction the caller opens, so
 * a failure midway must be rolled back by the caller. Statements are reset after use so they can
 * be bound again, and error texts stay in lastError_.
 */
#include "SqliteSession.h"

#include <algorithm>

#include "RankBands.h"

namespace tess::scores {

namespace {

// Compared with the database's user_version: raising it makes the next schema-creating open
// renumber the ties and recount the boards, even where the tables did not change.
constexpr int kSchemaVersion = 2;

// Version 1 had players, scores (without tie) and counters. Version 2 adds the tie ordinal, the boards
// and the band counts that make a rank cost the same on any board.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  ime TEXT PRIMARY KEY,
  player_name TEXT NOT NULL,
  avt INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS scores(
  ime TEXT NOT NULL,
  name_game TEXT NOT NULL,
  mode_game TEXT NOT NULL,
  score INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  tie INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(ime, name_game, mode_game)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS counters(
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
) WITHOUT ROWID;
INSERT OR IGNORE INTO counters(name, value) VALUES('seq', 0);
CREATE TABLE IF NOT EXISTS boards(
  id INTEGER PRIMARY KEY,
  name_game TEXT NOT NULL,
  mode_game TEXT NOT NULL,
  devices INTEGER NOT NULL DEFAULT 0,
  UNIQUE(name_game, mode_game)
);
CREATE TABLE IF NOT EXISTS score_bands(
  board INTEGER NOT NULL,
  level INTEGER NOT NULL,
  band INTEGER NOT NULL,
  devices INTEGER NOT NULL,
  PRIMARY KEY(board, level, band)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tie_bands(
  board INTEGER NOT NULL,
  score INTEGER NOT NULL,
  level INTEGER NOT NULL,
  band INTEGER NOT NULL,
  devices INTEGER NOT NULL,
  PRIMARY KEY(board, score, level, band)
) WITHOUT ROWID;
)sql";

// The index follows the ranking order, score down and then tie up, so pages and neighbours can be
// read along it without a sort.
constexpr const char* kPlaceIndex = R"sql(
DROP INDEX IF EXISTS scores_by_rank;
CREATE INDEX IF NOT EXISTS scores_by_place ON scores(name_game, mode_game, score DESC, tie);
)sql";

// The devices in one range of bands per level (?2, ?3 for level 0, ?4, ?5 for level 1, ...) on board ?1:
// one statement, each range a seek of the key.
std::string SumOfBandsQuery() {
    // Yields (0, ?2, ?3), (1, ?4, ?5) and so on; Position binds by the same formula, so the two
    // must change together.
    std::string ranges;
    for (int level = 0; level < kScoreLevels; ++level) {
        ranges += (level ? ", (" : "(") + std::to_string(level) + ", ?" + std::to_string(2 + 2 * level) + ", ?" +
                  std::to_string(3 + 2 * level) + ")";
    }
    return "WITH r(level, first, last) AS (VALUES " + ranges +
           ") SELECT COALESCE(SUM(b.devices), 0) FROM r JOIN score_bands b "
           "ON b.board = ?1 AND b.level = r.level AND b.band BETWEEN r.first AND r.last";
}

// The condition also carries ORDER BY and LIMIT. ?1 and ?2 name the board, ?3 is the score, ?4 the
// tie and ?5 the limit; a query that does not use ?4 still keeps ?5 for the limit, so Collect can
// serve them all.
std::string NeighbourQuery(const char* condition) {
    return std::string(
               "SELECT p.player_name, s.score, p.avt FROM scores s JOIN players p ON p.ime = s.ime "
               "WHERE s.name_game = ?1 AND s.mode_game = ?2 AND ") +
           condition;
}

// The names are pasted into the SQL, so pass literals only. A query that cannot be prepared counts
// as a missing column.
bool HasColumn(SqliteConnection& connection, const char* table, const char* column) {
    std::string error;
    auto statement = connection.Prepare(
        (std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = '" + column + "'").c_str(), error);
    return statement && statement->Step();
}

// Creates the tables, or adds what version 1 lacked; RecountIfOld then fills it in.
bool CreateSchema(SqliteConnection& connection, std::string& error) {
    // Takes the write lock before looking at the columns, so that two processes opening an old
    // database cannot both find `tie` missing and both add it.
    if (!connection.Execute("BEGIN IMMEDIATE", error)) return false;
    // The order matters: kSchema leaves an existing scores table untouched, so the column is added
    // next, and the index that names it comes last.
    const bool done = connection.Execute(kSchema, error) &&
                      (HasColumn(connection, "scores", "tie") ||
                       connection.Execute("ALTER TABLE scores ADD COLUMN tie INTEGER NOT NULL DEFAULT 0", error)) &&
                      connection.Execute(kPlaceIndex, error) && connection.Execute("COMMIT", error);
    if (!done) {
        std::string ignored;
        connection.Execute("ROLLBACK", ignored);
    }
    return done;
}

}  // namespace

// Goes from connection to settings to tables to statements, as SQLite resolves table names when a
// statement is prepared. With createSchema false the tables must exist already, or preparing
// fails.
std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path, bool createSchema, std::string& error) {
    auto connection = SqliteConnection::Open(path, error);
    if (!connection) return nullptr;
    // Pages are read through a memory map shared by all connections rather than copied into each one's
    // cache; a board of a million devices then stays in memory without a read per page. The log is
    // copied back by the store's checkpointer, not by whichever connection commits.
    if (!connection->Execute("PRAGMA busy_timeout = 5000; PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 1073741824; "
                             "PRAGMA wal_autocheckpoint = 0;",
                             error)) {
        return nullptr;
    }
    if (createSchema) {
        if (connection->QueryText("PRAGMA journal_mode = WAL") != "wal") {
            error = "cannot switch the database to WAL mode: " + connection->ErrorMessage();
            return nullptr;
        }
        if (!CreateSchema(*connection, error)) return nullptr;
    }
    auto session = std::make_unique<SqliteSession>(std::move(connection));
    if (!session->Prepared() || (createSchema && !session->RecountIfOld())) {
        error = session->LastError();
        return nullptr;
    }
    return session;
}

SqliteSession::SqliteSession(std::unique_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {
    // The chain stops at the first statement that does not prepare, leaving its error in
    // lastError_ and the later slots unset. The player update has a WHERE that skips the write
    // when name and avatar are unchanged.
    prepared_ =
        Prepare(beginWrite_, "BEGIN IMMEDIATE") && Prepare(beginRead_, "BEGIN") && Prepare(commit_, "COMMIT") &&
        Prepare(rollback_, "ROLLBACK") &&
        Prepare(savePlayer_,
                "INSERT INTO players(ime, player_name, avt) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(ime) DO UPDATE SET player_name = excluded.player_name, avt = excluded.avt "
                "WHERE player_name IS NOT excluded.player_name OR avt IS NOT excluded.avt") &&
        Prepare(removePlayer_, "DELETE FROM players WHERE ime = ?1") &&
        Prepare(loadScore_,
                "SELECT score, seq, tie FROM scores WHERE ime = ?1 AND name_game = ?2 AND mode_game = ?3") &&
        Prepare(nextSeq_, "UPDATE counters SET value = value + 1 WHERE name = 'seq' RETURNING value") &&
        Prepare(
            nextTie_,
            "SELECT COALESCE(MAX(tie), 0) + 1 FROM scores WHERE name_game = ?1 AND mode_game = ?2 AND score = ?3") &&
        Prepare(saveScore_,
                "INSERT INTO scores(ime, name_game, mode_game, score, seq, tie) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                "ON CONFLICT(ime, name_game, mode_game) DO UPDATE SET score = excluded.score, seq = excluded.seq, "
                "tie = excluded.tie") &&
        Prepare(deleteScore_, "DELETE FROM scores WHERE ime = ?1 AND name_game = ?2 AND mode_game = ?3") &&
        Prepare(findBoard_, "SELECT id FROM boards WHERE name_game = ?1 AND mode_game = ?2") &&
        Prepare(makeBoard_, "INSERT INTO boards(name_game, mode_game) VALUES(?1, ?2) RETURNING id") &&
        Prepare(countDevices_, "UPDATE boards SET devices = devices + ?2 WHERE id = ?1") &&
        Prepare(addScoreBand_,
                "INSERT INTO score_bands(board, level, band, devices) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT DO UPDATE SET devices = devices + excluded.devices") &&
        Prepare(dropScoreBand_,
                "DELETE FROM score_bands WHERE board = ?1 AND level = ?2 AND band = ?3 AND devices <= 0") &&
        Prepare(addTieBand_,
                "INSERT INTO tie_bands(board, score, level, band, devices) VALUES(?1, ?5, ?2, ?3, ?4) "
                "ON CONFLICT DO UPDATE SET devices = devices + excluded.devices") &&
        Prepare(
            dropTieBand_,
            "DELETE FROM tie_bands WHERE board = ?1 AND level = ?2 AND band = ?3 AND score = ?5 AND devices <= 0") &&
        Prepare(clearTieLevel_, "DELETE FROM tie_bands WHERE board = ?1 AND score = ?2 AND level = ?3") &&
        Prepare(groupSize_,
                "SELECT COALESCE((SELECT devices FROM score_bands WHERE board = ?1 AND level = 0 AND band = ?2), 0)") &&
        Prepare(sumScoreBands_, SumOfBandsQuery().c_str()) &&
        Prepare(sumTieBands_,
                "SELECT COALESCE(SUM(devices), 0) FROM tie_bands "
                "WHERE board = ?1 AND score = ?5 AND level = ?2 AND band BETWEEN ?3 AND ?4") &&
        Prepare(countTieRun_,
                "SELECT COUNT(*) FROM scores "
                "WHERE name_game = ?1 AND mode_game = ?2 AND score = ?3 AND tie BETWEEN ?4 AND ?5") &&
        Prepare(page_,
                "SELECT p.player_name, s.score, p.avt FROM scores s JOIN players p ON p.ime = s.ime "
                "WHERE s.name_game = ?1 AND s.mode_game = ?2 ORDER BY s.score DESC, s.tie ASC LIMIT ?3 OFFSET ?4") &&
        Prepare(tiedEarlier_, NeighbourQuery("s.score = ?3 AND s.tie < ?4 ORDER BY s.tie DESC LIMIT ?5").c_str()) &&
        Prepare(higher_, NeighbourQuery("s.score > ?3 ORDER BY s.score ASC, s.tie DESC LIMIT ?5").c_str()) &&
        Prepare(tiedLater_, NeighbourQuery("s.score = ?3 AND s.tie > ?4 ORDER BY s.tie ASC LIMIT ?5").c_str()) &&
        Prepare(lower_, NeighbourQuery("s.score < ?3 ORDER BY s.score DESC, s.tie ASC LIMIT ?5").c_str()) &&
        Prepare(boardsOf_, "SELECT name_game, mode_game FROM scores WHERE ime = ?1") &&
        Prepare(boards_,
                "SELECT name_game, mode_game, devices FROM boards WHERE devices > 0 "
                "ORDER BY devices DESC, name_game, mode_game") &&
        Prepare(export_,
                "SELECT s.name_game, s.mode_game, s.ime, s.score, p.player_name, p.avt "
                "FROM scores s JOIN players p ON p.ime = s.ime ORDER BY s.name_game, s.mode_game, s.seq") &&
        Prepare(ping_, "SELECT value FROM counters WHERE name = 'seq'") &&
        Prepare(setSeq_, "UPDATE counters SET value = ?1 WHERE name = 'seq'") &&
        Prepare(clearScoreBands_, "DELETE FROM score_bands WHERE board = ?1") &&
        Prepare(clearTieBands_, "DELETE FROM tie_bands WHERE board = ?1") &&
        Prepare(renumberTies_,
                "UPDATE scores SET tie = ranked.tie FROM ("
                "  SELECT ime, ROW_NUMBER() OVER (PARTITION BY score ORDER BY seq) AS tie FROM scores "
                "  WHERE name_game = ?2 AND mode_game = ?3) AS ranked "
                "WHERE scores.ime = ranked.ime AND scores.name_game = ?2 AND scores.mode_game = ?3") &&
        Prepare(fillScoreBands_,
                "INSERT INTO score_bands(board, level, band, devices) "
                "SELECT ?1, ?4, score >> ?5, COUNT(*) FROM scores WHERE name_game = ?2 AND mode_game = ?3 "
                "GROUP BY score >> ?5") &&
        Prepare(fillTieBands_,
                "INSERT INTO tie_bands(board, score, level, band, devices) "
                "SELECT ?1, score, ?4, tie >> ?5, COUNT(*) FROM scores WHERE name_game = ?2 AND mode_game = ?3 "
                "AND score IN (SELECT score FROM scores WHERE name_game = ?2 AND mode_game = ?3 "
                "              GROUP BY score HAVING MAX(tie) >= ?6) "
                "GROUP BY score, tie >> ?5") &&
        Prepare(recountDevices_,
                "UPDATE boards SET devices = (SELECT COUNT(*) FROM scores WHERE name_game = ?2 AND mode_game = ?3) "
                "WHERE id = ?1");
}

bool SqliteSession::Prepare(std::unique_ptr<Statement>& slot, const char* sql) {
    slot = connection_->Prepare(sql, lastError_);
    return slot != nullptr;
}

bool SqliteSession::Fail(Statement& statement) {
    // Copied before Reset, whose own SQLite calls may replace the connection's message.
    lastError_ = statement.ErrorMessage();
    statement.Reset();
    return false;
}

bool SqliteSession::Fail(std::string message) {
    lastError_ = std::move(message);
    return false;
}

// For statements whose rows do not matter. Step returns false for a normal end as well, so only
// Failed() tells an error; the reset lets the statement be bound again.
bool SqliteSession::Run(Statement& statement) {
    statement.Step();
    if (statement.Failed()) return Fail(statement);
    statement.Reset();
    return true;
}

// The first column of the first row, stepping to the end (RETURNING finishes its write only then).
std::optional<std::int64_t> SqliteSession::QueryInt(Statement& statement) {
    std::optional<std::int64_t> value;
    if (statement.Step()) value = statement.ColumnInt(0);
    while (value && statement.Step()) {
    }
    if (statement.Failed()) {
        Fail(statement);
        return std::nullopt;
    }
    statement.Reset();
    // An empty result is no SQLite error, so it gets a text of its own, which NextSeq looks for.
    if (!value) lastError_ = "no row";
    return value;
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
// halfway through the changes.
bool SqliteSession::BeginWrite() { return Run(*beginWrite_); }
// A plain BEGIN is deferred: the snapshot is taken by the first read after it.
bool SqliteSession::BeginRead() { return Run(*beginRead_); }
bool SqliteSession::Commit() { return Run(*commit_); }

void SqliteSession::Rollback() {
    // Fails harmlessly when SQLite already rolled back on its own.
    rollback_->Step();
    // Clears the failure flag, which would otherwise make the next Step return without running.
    rollback_->Reset();
}

// Fills ordinals and counts for a database whose version differs. A new file reads version 0 and
// comes through here too, with no boards to recount. The version is set in the same transaction as
// the counts, so an interrupted run leaves it old and the next open starts over.
bool SqliteSession::RecountIfOld() {
    if (!BeginWrite()) return false;
    const bool current = connection_->QueryText("PRAGMA user_version") == std::to_string(kSchemaVersion);
    std::string error;
    bool done = current;
    if (!current) {
        done = connection_->Execute(
                   "INSERT OR IGNORE INTO boards(name_game, mode_game) "
                   "SELECT DISTINCT name_game, mode_game FROM scores",
                   error) ||
               Fail(error);
        auto list = done ? connection_->Prepare("SELECT id, name_game, mode_game FROM boards", error) : nullptr;
        std::vector<std::pair<std::int64_t, BoardKey>> boards;
        while (list && list->Step()) boards.push_back({list->ColumnInt(0), {list->ColumnText(1), list->ColumnText(2)}});
        // Rows from before the column existed all have tie 0, so they are renumbered and not kept.
        for (const auto& [id, key] : boards) done = done && RebuildCounts(id, key, TieOrdinals::Renumber);
        done =
            done && (connection_->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str(), error) ||
                     Fail(error));
    }
    if (!done || !Commit()) {
        Rollback();
        return false;
    }
    return true;
}

bool SqliteSession::SavePlayer(const std::string& ime, const std::string& playerName, int avt) {
    savePlayer_->Bind(1, ime).Bind(2, playerName).Bind(3, std::int64_t{avt});
    return Run(*savePlayer_);
}

bool SqliteSession::RemovePlayer(const std::string& ime) {
    removePlayer_->Bind(1, ime);
    return Run(*removePlayer_);
}

// An empty result has two meanings: without a row `failed` stays as it was, and on an error it
// becomes true. It is never cleared here, so callers start it at false.
std::optional<SqliteSession::StoredScore> SqliteSession::LoadScore(const std::string& ime, const BoardKey& board,
                                                                   bool& failed) {
    auto& s = *loadScore_;
    s.Bind(1, ime).Bind(2, board.nameGame).Bind(3, board.modeGame);
    std::optional<StoredScore> stored;
    if (s.Step()) stored = StoredScore{s.ColumnInt(0), s.ColumnInt(1), s.ColumnInt(2)};
    if (s.Failed()) {
        failed = true;
        Fail(s);
        return std::nullopt;
    }
    s.Reset();
    return stored;
}

std::optional<std::int64_t> SqliteSession::BoardId(const BoardKey& board, bool create, bool& failed) {
    auto& find = *findBoard_;
    find.Bind(1, board.nameGame).Bind(2, board.modeGame);
    std::optional<std::int64_t> id;
    if (find.Step()) id = find.ColumnInt(0);
    if (find.Failed()) {
        failed = true;
        Fail(find);
        return std::nullopt;
    }
    find.Reset();
    if (id || !create) return id;
    // Needs a write transaction: it keeps other connections from adding the same board between the
    // lookup and this insert.
    makeBoard_->Bind(1, board.nameGame).Bind(2, board.modeGame);
    id = QueryInt(*makeBoard_);
    if (!id) failed = true;
    return id;
}

std::optional<std::int64_t> SqliteSession::NextSeq() {
    const auto seq = QueryInt(*nextSeq_);
    if (!seq && lastError_ == "no row") lastError_ = "sequence counter missing";
    return seq;
}

// Adds `delta` devices to a band (both statements bound but for the delta); a band left empty goes.
bool SqliteSession::AddToBand(Statement& add, Statement& drop, std::int64_t delta) {
    // ?4 is the delta in both band inserts; the score, which only the tie one has, is ?5 there.
    add.Bind(4, delta);
    if (!Run(add)) return false;
    if (delta > 0) {
        drop.Reset();
        return true;
    }
    return Run(drop);
}

bool SqliteSession::AddToTieBand(std::int64_t boardId, std::int64_t score, int level, std::int64_t band,
                                 std::int64_t delta) {
    addTieBand_->Bind(1, boardId).Bind(2, std::int64_t{level}).Bind(3, band).Bind(5, score);
    dropTieBand_->Bind(1, boardId).Bind(2, std::int64_t{level}).Bind(3, band).Bind(5, score);
    return AddToBand(*addTieBand_, *dropTieBand_, delta);
}

// The statement returns the highest ordinal plus one, or 1 when nobody has the score; so 0 here
// means none, and ordinals start at 1.
std::optional<std::int64_t> SqliteSession::HighestTie(const BoardKey& board, std::int64_t score) {
    nextTie_->Bind(1, board.nameGame).Bind(2, board.modeGame).Bind(3, score);
    const auto next = QueryInt(*nextTie_);
    if (!next) return std::nullopt;
    return *next - 1;
}

// A device left `from`'s score (its row already changed or gone): its tie counts go, and levels that
// the score's highest ordinal no longer reaches are dropped whole (only band 0 is left in them).
bool SqliteSession::CountTieOut(std::int64_t boardId, const BoardKey& board, const StoredScore& from) {
    const auto highest = HighestTie(board, from.score);
    if (!highest) return false;
    // The leaving row no longer shows in the lookup, so its ordinal is added to the comparison.
    // With 4 bits per band, if ordinal 16 leaves and 15 is the highest left, level 1 was counted
    // and is no longer kept, so its rows are deleted.
    const int counted = CountedTieLevels(std::max(*highest, from.tie));
    const int kept = CountedTieLevels(*highest);
    for (int level = 1; level <= counted; ++level) {
        if (level > kept) {
            clearTieLevel_->Bind(1, boardId).Bind(2, from.score).Bind(3, std::int64_t{level});
            if (!Run(*clearTieLevel_)) return false;
        } else if (!AddToTieBand(boardId, from.score, level, BandOf(from.tie, level), -1)) {
            return false;
        }
    }
    return true;
}

// A device joins `to`'s score with the next ordinal. When that ordinal is the first to reach a level,
// the level starts with every other device of the score in its band 0 (all their ordinals are lower).
bool SqliteSession::CountTieIn(std::int64_t boardId, const StoredScore& to) {
    for (int level = 1; level <= CountedTieLevels(to.tie); ++level) {
        // Ordinals grow by one, so equality catches the crossing. With 4 bits per band, ordinal 16
        // opens level 1: the others, say 12 after some left, go into band 0, and the device itself
        // is then added to band 1.
        if (to.tie == (std::int64_t{1} << (kBandBits * level))) {
            // Level 0 score bands are one score wide, so this is the number of devices at the
            // score, still without the one joining.
            groupSize_->Bind(1, boardId).Bind(2, to.score);
            const auto others = QueryInt(*groupSize_);
            if (!others || (*others > 0 && !AddToTieBand(boardId, to.score, level, 0, *others))) return false;
        }
        if (!AddToTieBand(boardId, to.score, level, BandOf(to.tie, level), 1)) return false;
    }
    return true;
}

// Moves one device's counts from the bands of `from` to those of `to` (either may be absent: a device
// new to the board, or leaving it); its scores row already says `to`. Score bands the two share at a
// level are left alone.
bool SqliteSession::MoveCounts(std::int64_t boardId, const BoardKey& board, const std::optional<StoredScore>& from,
                               const std::optional<StoredScore>& to) {
    // Ties first: joining reads the score's device count before it changes.
    if ((from && !CountTieOut(boardId, board, *from)) || (to && !CountTieIn(boardId, *to))) return false;
    for (int level = 0; level < kScoreLevels; ++level) {
        const auto out = from ? std::optional(BandOf(from->score, level)) : std::nullopt;
        const auto in = to ? std::optional(BandOf(to->score, level)) : std::nullopt;
        // With 4 bits per band, going from 1000 to 1005 changes the level 0 band, but both are in
        // band 62 at level 1, so nothing is written there or higher up.
        if (out == in) continue;
        for (const auto& [band, delta] : {std::pair{out, std::int64_t{-1}}, std::pair{in, std::int64_t{1}}}) {
            if (!band) continue;
            addScoreBand_->Bind(1, boardId).Bind(2, std::int64_t{level}).Bind(3, *band);
            dropScoreBand_->Bind(1, boardId).Bind(2, std::int64_t{level}).Bind(3, *band);
            if (!AddToBand(*addScoreBand_, *dropScoreBand_, delta)) return false;
        }
    }
    return true;
}

// Needs an open write transaction and a score above `stored`, which must be the row as it is now:
// its bands are the ones counted down.
bool SqliteSession::SaveBest(const std::string& ime, const BoardKey& board, std::int64_t boardId,
                             const std::optional<StoredScore>& stored, std::int64_t score) {
    const auto seq = NextSeq();
    // Read before the row is saved, or the device would count itself.
    const auto highest = seq ? HighestTie(board, score) : std::nullopt;
    if (!highest) return false;
    // If the highest ordinal at this score is 3 the device gets 4; the first to reach a score gets
    // 1.
    const auto tie = *highest + 1;
    if (tie > kMaxTieOrdinal) return Fail("too many devices have reached score " + std::to_string(score));
    saveScore_->Bind(1, ime).Bind(2, board.nameGame).Bind(3, board.modeGame).Bind(4, score).Bind(5, *seq).Bind(6, tie);
    // The row goes first because CountTieOut looks up the highest ordinal left in the table.
    if (!Run(*saveScore_) || !MoveCounts(boardId, board, stored, StoredScore{score, *seq, tie})) return false;
    if (stored) return true;
    countDevices_->Bind(1, boardId).Bind(2, std::int64_t{1});
    return Run(*countDevices_);
}

// The reverse of SaveBest: the row goes, then its counts. The board's own row stays even at zero
// devices, and Boards leaves it out.
bool SqliteSession::DeleteBest(const std::string& ime, const BoardKey& board, std::int64_t boardId,
                               const StoredScore& stored) {
    deleteScore_->Bind(1, ime).Bind(2, board.nameGame).Bind(3, board.modeGame);
    if (!Run(*deleteScore_) || !MoveCounts(boardId, board, stored, std::nullopt)) return false;
    countDevices_->Bind(1, boardId).Bind(2, std::int64_t{-1});
    return Run(*countDevices_);
}

// Leaves the band and device counts stale; the caller must run RebuildCounts for the board before
// committing.
bool SqliteSession::SaveBestUncounted(const std::string& ime, const BoardKey& board, std::int64_t score,
                                      std::int64_t seq) {
    // The next ordinal of its score, as a submission would get: the entries come in reach order.
    const auto highest = HighestTie(board, score);
    if (!highest) return false;
    saveScore_->Bind(1, ime)
        .Bind(2, board.nameGame)
        .Bind(3, board.modeGame)
        .Bind(4, score)
        .Bind(5, seq)
        .Bind(6, *highest + 1);
    return Run(*saveScore_);
}

std::optional<std::int64_t> SqliteSession::LastSeq() { return QueryInt(*ping_); }

bool SqliteSession::SetLastSeq(std::int64_t seq) {
    setSeq_->Bind(1, seq);
    return Run(*setSeq_);
}

// Has to run outside a transaction. The answer is dropped: if readers keep the checkpoint from
// finishing, the committed pages are still read from the log.
void SqliteSession::Checkpoint() { connection_->QueryText("PRAGMA wal_checkpoint(TRUNCATE)"); }

// Recomputes from the scores rows alone what SaveBest and DeleteBest keep up step by step, and
// must give the same ranks. Needs a write transaction, as the counts are missing in between.
bool SqliteSession::RebuildCounts(std::int64_t boardId, const BoardKey& board, TieOrdinals ties) {
    auto bindBoard = [&](Statement& s) -> Statement& {
        return s.Bind(1, boardId).Bind(2, board.nameGame).Bind(3, board.modeGame);
    };
    // Emptied first: the fills are plain inserts and would collide with rows left over.
    clearScoreBands_->Bind(1, boardId);
    clearTieBands_->Bind(1, boardId);
    if (!Run(*clearScoreBands_) || !Run(*clearTieBands_)) return false;
    // Comes before the fills, which read the ordinals. Devices that reached 500 with seq 7, 9 and
    // 12 get ordinals 1, 2 and 3.
    if (ties == TieOrdinals::Renumber && !Run(bindBoard(*renumberTies_))) return false;
    for (int level = 0; level < kScoreLevels; ++level) {
        // The shift gives the band. With 4 bits per band, score 1000 is in band 1000 at level 0,
        // 62 at level 1 and 3 at level 2.
        bindBoard(*fillScoreBands_).Bind(4, std::int64_t{level}).Bind(5, std::int64_t{kBandBits * level});
        if (!Run(*fillScoreBands_)) return false;
    }
    // Level 0 of the ties is not stored; Position counts those rows directly. ?6 is the first
    // ordinal that reaches the level, so scores whose ties stay below it get no rows, as in
    // CountTieIn.
    for (int level = 1; level < kTieLevels; ++level) {
        bindBoard(*fillTieBands_)
            .Bind(4, std::int64_t{level})
            .Bind(5, std::int64_t{kBandBits * level})
            .Bind(6, std::int64_t{1} << (kBandBits * level));
        if (!Run(*fillTieBands_)) return false;
    }
    return Run(bindBoard(*recountDevices_));
}

// Adds the devices with higher scores to those that reached the same score earlier, plus one: 12
// higher and 3 earlier ties give position 16. Returns 0 on an error, which no real position can
// be.
std::int64_t SqliteSession::Position(std::int64_t boardId, const BoardKey& board, const StoredScore& stored) {
    sumScoreBands_->Bind(1, boardId);
    for (const BandRange& range : BandsAbove(stored.score)) {
        // Levels 0 and 1 land in ?2, ?3 and ?4, ?5, as SumOfBandsQuery numbers them.
        sumScoreBands_->Bind(2 + 2 * range.level, range.first).Bind(3 + 2 * range.level, range.last);
    }
    const auto higher = QueryInt(*sumScoreBands_);
    if (!higher) return 0;
    std::int64_t ahead = *higher;
    for (const BandRange& range : TieBandsBefore(stored.tie)) {
        if (range.empty()) continue;
        // Single ordinals have no band rows, so level 0 is counted from the scores; the two
        // statements number their parameters differently.
        Statement& s = range.level == 0 ? *countTieRun_ : *sumTieBands_;
        if (range.level == 0) {
            s.Bind(1, board.nameGame)
                .Bind(2, board.modeGame)
                .Bind(3, stored.score)
                .Bind(4, range.first)
                .Bind(5, range.last);
        } else {
            s.Bind(1, boardId)
                .Bind(2, std::int64_t{range.level})
                .Bind(3, range.first)
                .Bind(4, range.last)
                .Bind(5, stored.score);
        }
        const auto sum = QueryInt(s);
        if (!sum) return 0;
        ahead += *sum;
    }
    return ahead + 1;
}

template <typename Row, typename Read>
bool SqliteSession::ReadAll(Statement& statement, std::vector<Row>& rows, Read read) {
    while (statement.Step()) rows.push_back(read(statement));
    if (statement.Failed()) return Fail(statement);
    statement.Reset();
    return true;
}

RankedPlayer SqliteSession::PlayerRow(Statement& s) {
    return RankedPlayer{s.ColumnText(0), s.ColumnInt(1), static_cast<int>(s.ColumnInt(2)), 0};
}

std::vector<RankedPlayer> SqliteSession::Page(const BoardKey& board, std::int64_t offset, std::int64_t limit,
                                              bool& failed) {
    std::vector<RankedPlayer> rows;
    page_->Bind(1, board.nameGame).Bind(2, board.modeGame).Bind(3, limit).Bind(4, offset);
    if (!ReadAll(*page_, rows, PlayerRow)) {
        failed = true;
        return {};
    }
    // Offset 0 numbers the rows from 1, offset 20 from 21.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position = offset + static_cast<std::int64_t>(i) + 1;
    return rows;
}

bool SqliteSession::Collect(Statement& statement, std::int64_t limit, std::vector<RankedPlayer>& rows) {
    statement.Bind(5, limit);
    return ReadAll(statement, rows, PlayerRow);
}

std::vector<RankedPlayer> SqliteSession::Neighbours(const BoardKey& board, const StoredScore& stored, bool above,
                                                    std::int64_t limit, bool& failed) {
    std::vector<RankedPlayer> rows;
    // Not merely a shortcut: SQLite takes a negative LIMIT as no limit.
    if (limit <= 0) return rows;
    // Nearest first: equal scores come before strictly higher (or lower) ones.
    Statement& tied = above ? *tiedEarlier_ : *tiedLater_;
    Statement& beyond = above ? *higher_ : *lower_;
    tied.Bind(1, board.nameGame).Bind(2, board.modeGame).Bind(3, stored.score).Bind(4, stored.tie);
    if (!Collect(tied, limit, rows)) {
        failed = true;
        return {};
    }
    // For a device with ordinal 3 at 500 and a limit of 3 upward, the first query can give
    // ordinals 2 and 1, which leaves one row for the nearest higher score, its latest ordinal
    // first.
    const auto remaining = limit - static_cast<std::int64_t>(rows.size());
    if (remaining > 0) {
        beyond.Bind(1, board.nameGame).Bind(2, board.modeGame).Bind(3, stored.score);
        if (!Collect(beyond, remaining, rows)) {
            failed = true;
            return {};
        }
    }
    return rows;
}

std::vector<BoardKey> SqliteSession::BoardsOf(const std::string& ime, bool& failed) {
    std::vector<BoardKey> boards;
    boardsOf_->Bind(1, ime);
    failed = failed || !ReadAll(*boardsOf_, boards, [](Statement& s) {
                 return BoardKey{s.ColumnText(0), s.ColumnText(1)};
             });
    return boards;
}

std::vector<BoardSize> SqliteSession::Boards(bool& failed) {
    std::vector<BoardSize> boards;
    failed = failed || !ReadAll(*boards_, boards, [](Statement& s) {
                 return BoardSize{s.ColumnText(0), s.ColumnText(1), s.ColumnInt(2)};
             });
    return boards;
}

bool SqliteSession::Export(const EntrySink& sink) {
    auto& s = *export_;
    // Hands on one row at a time, so the entries are not gathered in memory; the read stays open
    // while the sink works.
    while (s.Step()) {
        BoardEntry entry{s.ColumnText(0), s.ColumnText(1), s.ColumnText(2),
                         s.ColumnInt(3),  s.ColumnText(4), static_cast<int>(s.ColumnInt(5))};
        if (!sink(entry)) {
            // This Fail overload does not reset, and an unfinished read would keep the statement
            // busy.
            s.Reset();
            return Fail("export stopped");
        }
    }
    if (s.Failed()) return Fail(s);
    s.Reset();
    return true;
}

// Reads a real row, so it also fails when the database answers but the counter is not there.
bool SqliteSession::Ping() { return QueryInt(*ping_).has_value(); }

}  // namespace tess::scores
