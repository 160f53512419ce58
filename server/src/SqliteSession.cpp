#include "SqliteSession.h"

namespace tess::scores {

namespace {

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
  PRIMARY KEY(ime, name_game, mode_game)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(name_game, mode_game, score DESC, seq);
CREATE TABLE IF NOT EXISTS counters(
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
) WITHOUT ROWID;
INSERT OR IGNORE INTO counters(name, value) VALUES('seq', 0);
)sql";

std::string NeighbourQuery(const char* condition) {
  return std::string(
             "SELECT p.player_name, s.score, p.avt FROM scores s JOIN players p ON p.ime = s.ime "
             "WHERE s.name_game = ?1 AND s.mode_game = ?2 AND ") +
         condition;
}

}  // namespace

std::unique_ptr<SqliteSession> SqliteSession::Open(const std::string& path, bool createSchema, std::string& error) {
  auto connection = SqliteConnection::Open(path, error);
  if (!connection) return nullptr;
  if (!connection->Execute("PRAGMA busy_timeout = 5000; PRAGMA synchronous = NORMAL;", error)) return nullptr;
  if (createSchema) {
    if (connection->QueryText("PRAGMA journal_mode = WAL") != "wal") {
      error = "cannot switch the database to WAL mode: " + connection->ErrorMessage();
      return nullptr;
    }
    if (!connection->Execute(kSchema, error)) return nullptr;
  }
  auto session = std::make_unique<SqliteSession>(std::move(connection));
  if (!session->Prepared()) {
    error = session->LastError();
    return nullptr;
  }
  return session;
}

SqliteSession::SqliteSession(std::unique_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {
  prepared_ =
      Prepare(beginWrite_, "BEGIN IMMEDIATE") && Prepare(beginRead_, "BEGIN") && Prepare(commit_, "COMMIT") &&
      Prepare(rollback_, "ROLLBACK") &&
      Prepare(savePlayer_,
              "INSERT INTO players(ime, player_name, avt) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(ime) DO UPDATE SET player_name = excluded.player_name, avt = excluded.avt") &&
      Prepare(loadScore_, "SELECT score, seq FROM scores WHERE ime = ?1 AND name_game = ?2 AND mode_game = ?3") &&
      Prepare(nextSeq_, "UPDATE counters SET value = value + 1 WHERE name = 'seq' RETURNING value") &&
      Prepare(saveScore_,
              "INSERT INTO scores(ime, name_game, mode_game, score, seq) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(ime, name_game, mode_game) DO UPDATE SET score = excluded.score, seq = excluded.seq "
              "WHERE excluded.score > scores.score") &&
      Prepare(countHigher_, "SELECT COUNT(*) FROM scores WHERE name_game = ?1 AND mode_game = ?2 AND score > ?3") &&
      Prepare(countTiedEarlier_,
              "SELECT COUNT(*) FROM scores WHERE name_game = ?1 AND mode_game = ?2 AND score = ?3 AND seq < ?4") &&
      Prepare(page_,
              "SELECT p.player_name, s.score, p.avt FROM scores s JOIN players p ON p.ime = s.ime "
              "WHERE s.name_game = ?1 AND s.mode_game = ?2 ORDER BY s.score DESC, s.seq ASC LIMIT ?3 OFFSET ?4") &&
      Prepare(tiedEarlier_, NeighbourQuery("s.score = ?3 AND s.seq < ?4 ORDER BY s.seq DESC LIMIT ?5").c_str()) &&
      Prepare(higher_, NeighbourQuery("s.score > ?3 ORDER BY s.score ASC, s.seq DESC LIMIT ?5").c_str()) &&
      Prepare(tiedLater_, NeighbourQuery("s.score = ?3 AND s.seq > ?4 ORDER BY s.seq ASC LIMIT ?5").c_str()) &&
      Prepare(lower_, NeighbourQuery("s.score < ?3 ORDER BY s.score DESC, s.seq ASC LIMIT ?5").c_str());
}

bool SqliteSession::Prepare(std::unique_ptr<Statement>& slot, const char* sql) {
  slot = connection_->Prepare(sql, lastError_);
  return slot != nullptr;
}

bool SqliteSession::Fail(Statement& statement) {
  lastError_ = statement.ErrorMessage();
  statement.Reset();
  return false;
}

bool SqliteSession::Run(Statement& statement) {
  statement.Step();
  if (statement.Failed()) return Fail(statement);
  statement.Reset();
  return true;
}

bool SqliteSession::BeginWrite() { return Run(*beginWrite_); }
bool SqliteSession::BeginRead() { return Run(*beginRead_); }
bool SqliteSession::Commit() { return Run(*commit_); }

void SqliteSession::Rollback() {
  // Fails harmlessly when SQLite already rolled back on its own.
  rollback_->Step();
  rollback_->Reset();
}

bool SqliteSession::SavePlayer(const std::string& ime, const std::string& playerName, int avt) {
  savePlayer_->Bind(1, ime).Bind(2, playerName).Bind(3, std::int64_t{avt});
  return Run(*savePlayer_);
}

std::optional<SqliteSession::StoredScore> SqliteSession::LoadScore(const Submission& key, bool& failed) {
  auto& s = *loadScore_;
  s.Bind(1, key.ime).Bind(2, key.nameGame).Bind(3, key.modeGame);
  std::optional<StoredScore> stored;
  if (s.Step()) stored = StoredScore{s.ColumnInt(0), s.ColumnInt(1)};
  if (s.Failed()) {
    failed = true;
    Fail(s);
    return std::nullopt;
  }
  s.Reset();
  return stored;
}

std::optional<std::int64_t> SqliteSession::NextSeq() {
  auto& s = *nextSeq_;
  std::optional<std::int64_t> seq;
  if (s.Step()) seq = s.ColumnInt(0);
  // RETURNING finishes its write only when stepped to the end.
  while (s.Step()) {
  }
  if (s.Failed() || !seq) {
    if (!s.Failed()) lastError_ = "sequence counter missing";
    else Fail(s);
    s.Reset();
    return std::nullopt;
  }
  s.Reset();
  return seq;
}

bool SqliteSession::SaveScore(const Submission& key, std::int64_t score) {
  const auto seq = NextSeq();
  if (!seq) return false;
  saveScore_->Bind(1, key.ime).Bind(2, key.nameGame).Bind(3, key.modeGame).Bind(4, score).Bind(5, *seq);
  return Run(*saveScore_);
}

std::int64_t SqliteSession::Position(const Submission& key, const StoredScore& stored) {
  std::int64_t ahead = 0;
  auto& higher = *countHigher_;
  higher.Bind(1, key.nameGame).Bind(2, key.modeGame).Bind(3, stored.score);
  if (higher.Step()) ahead += higher.ColumnInt(0);
  if (higher.Failed()) {
    Fail(higher);
    return 0;
  }
  higher.Reset();

  auto& tied = *countTiedEarlier_;
  tied.Bind(1, key.nameGame).Bind(2, key.modeGame).Bind(3, stored.score).Bind(4, stored.seq);
  if (tied.Step()) ahead += tied.ColumnInt(0);
  if (tied.Failed()) {
    Fail(tied);
    return 0;
  }
  tied.Reset();
  return ahead + 1;
}

std::vector<RankedPlayer> SqliteSession::Page(const Submission& key, std::int64_t offset, std::int64_t limit,
                                              bool& failed) {
  std::vector<RankedPlayer> rows;
  auto& s = *page_;
  s.Bind(1, key.nameGame).Bind(2, key.modeGame).Bind(3, limit).Bind(4, offset);
  while (s.Step()) {
    const auto position = offset + static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(RankedPlayer{s.ColumnText(0), s.ColumnInt(1), static_cast<int>(s.ColumnInt(2)), position});
  }
  if (s.Failed()) {
    failed = true;
    Fail(s);
    return {};
  }
  s.Reset();
  return rows;
}

bool SqliteSession::Collect(Statement& statement, std::int64_t limit, std::vector<RankedPlayer>& rows) {
  statement.Bind(5, limit);
  while (statement.Step()) {
    rows.push_back(RankedPlayer{statement.ColumnText(0), statement.ColumnInt(1),
                                static_cast<int>(statement.ColumnInt(2)), 0});
  }
  if (statement.Failed()) return Fail(statement);
  statement.Reset();
  return true;
}

std::vector<RankedPlayer> SqliteSession::Neighbours(const Submission& key, const StoredScore& stored, bool above,
                                                    std::int64_t limit, bool& failed) {
  std::vector<RankedPlayer> rows;
  if (limit <= 0) return rows;
  // Nearest first: equal scores come before strictly higher (or lower) ones.
  Statement& tied = above ? *tiedEarlier_ : *tiedLater_;
  Statement& beyond = above ? *higher_ : *lower_;
  tied.Bind(1, key.nameGame).Bind(2, key.modeGame).Bind(3, stored.score).Bind(4, stored.seq);
  if (!Collect(tied, limit, rows)) {
    failed = true;
    return {};
  }
  const auto remaining = limit - static_cast<std::int64_t>(rows.size());
  if (remaining > 0) {
    beyond.Bind(1, key.nameGame).Bind(2, key.modeGame).Bind(3, stored.score);
    if (!Collect(beyond, remaining, rows)) {
      failed = true;
      return {};
    }
  }
  return rows;
}

}  // namespace tess::scores
