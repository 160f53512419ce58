#include "RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <string_view>

#include "http/Url.h"

namespace tess::scores {

namespace {

constexpr const char* kPlayersKey = "tessaroo:players";
constexpr const char* kSeqKey = "tessaroo:seq";
constexpr const char* kBoardsKey = "tessaroo:boards";
constexpr const char* kNamesKey = "tessaroo:names";
constexpr std::size_t kMaxIdleConnections = 64;
constexpr std::size_t kBatch = 1000;
constexpr std::int64_t kExportPage = 10000;
constexpr std::size_t kReachDigits = 16;  // the hex prefix of a rank member

std::string RankKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:rank"; }
std::string EntryKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:entry"; }
std::string TopKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:top"; }

std::string EscapeKeyPart(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == ':' || c == '{' || c == '}') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::pair<std::string, std::string>> SplitBoardId(std::string_view id) {
  const auto colon = id.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto game = http::PercentDecode(id.substr(0, colon), false);
  auto mode = http::PercentDecode(id.substr(colon + 1), false);
  if (!game || !mode) return std::nullopt;
  return std::make_pair(std::move(*game), std::move(*mode));
}

std::string PlayerValue(int avt, const std::string& name) { return std::to_string(avt) + "|" + name; }

// "avt|name" as the scripts store it.
void ReadPlayer(std::string_view value, RankedPlayer& row) {
  const auto bar = value.find('|');
  row.avt = 0;
  for (char c : value.substr(0, bar)) {
    if (c >= '0' && c <= '9') row.avt = row.avt * 10 + (c - '0');
  }
  row.playerName = bar == std::string_view::npos ? std::string() : std::string(value.substr(bar + 1));
}

std::string_view Text(const redisReply* reply) {
  if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS &&
                 reply->type != REDIS_REPLY_ERROR)) {
    return {};
  }
  return std::string_view(reply->str, reply->len);
}

std::int64_t Integer(const redisReply* reply) {
  if (!reply) return 0;
  if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
  std::int64_t value = 0;
  bool negative = false;
  for (char c : Text(reply)) {
    if (c == '-') negative = true;
    else if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    else break;
  }
  return negative ? -value : value;
}

// The top rows as the submit script packs them: a version line, then "ime\tscore\tavt|name" lines.
std::vector<RankedPlayer> ReadPackedRows(std::string_view packed) {
  std::vector<RankedPlayer> rows;
  packed.remove_prefix(std::min(packed.size(), packed.find('\n') + 1));
  while (!packed.empty()) {
    const auto end = packed.find('\n');
    const auto line = packed.substr(0, end);
    packed.remove_prefix(end == std::string_view::npos ? packed.size() : end + 1);
    const auto tab = line.find('\t');
    const auto second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
    if (second == std::string_view::npos) continue;
    RankedPlayer row;
    std::int64_t score = 0;
    for (char c : line.substr(tab + 1, second - tab - 1)) {
      if (c >= '0' && c <= '9') score = score * 10 + (c - '0');
    }
    row.score = score;  // stored as minus the best
    ReadPlayer(line.substr(second + 1), row);
    row.position = static_cast<std::int64_t>(rows.size()) + 1;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The device id in a rank set's member.
std::string DeviceOf(std::string_view member) { return std::string(member.substr(std::min(member.size(), kReachDigits))); }

// Rows from a rank set's member, score pairs (no names yet), positions counted from `position`.
std::vector<RankedPlayer> ReadRows(const redisReply* list, std::int64_t position) {
  std::vector<RankedPlayer> rows;
  for (std::size_t i = 0; list && list->type == REDIS_REPLY_ARRAY && i + 1 < list->elements; i += 2) {
    RankedPlayer row;
    row.playerName = DeviceOf(Text(list->element[i]));  // the device id, until Name replaces it
    row.score = -Integer(list->element[i + 1]);
    row.position = position + static_cast<std::int64_t>(i / 2);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Errors Redis gives while it cannot serve for a while count as unavailable.
StoreOutcome ErrorOutcome(std::string_view message) {
  for (std::string_view transient : {"LOADING", "BUSY", "MASTERDOWN", "READONLY", "TRYAGAIN", "CLUSTERDOWN", "OOM",
                                     "NOREPLICAS"}) {
    if (message.substr(0, transient.size()) == transient) return StoreOutcome::Unavailable("redis: " + std::string(message));
  }
  return StoreOutcome::Failed("redis: " + std::string(message));
}

bool IsArray(const redisReply* reply) { return reply && reply->type == REDIS_REPLY_ARRAY; }

}  // namespace

RedisScoreStore::RedisScoreStore(RedisSettings settings) : settings_(std::move(settings)) {}

RedisScoreStore::~RedisScoreStore() = default;

std::string RedisScoreStore::BoardId(const std::string& nameGame, const std::string& modeGame) {
  return EscapeKeyPart(nameGame) + ":" + EscapeKeyPart(modeGame);
}

std::vector<std::string> RedisScoreStore::KeepKeys(const std::string& boardId) const {
  return {RankKey(boardId), EntryKey(boardId), kPlayersKey, kSeqKey, kBoardsKey, kNamesKey, TopKey(boardId)};
}

std::unique_ptr<RedisConnection> RedisScoreStore::Acquire(std::string& error, bool& fresh) {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      fresh = false;
      return connection;
    }
  }
  fresh = true;
  return RedisConnection::Connect(settings_, error);
}

void RedisScoreStore::Release(std::unique_ptr<RedisConnection> connection) {
  if (!connection || connection->Broken()) return;
  std::lock_guard lock(mutex_);
  if (idle_.size() < kMaxIdleConnections) idle_.push_back(std::move(connection));
}

bool RedisScoreStore::Exchange(const std::function<bool(RedisConnection&, std::string&)>& talk,
                               StoreOutcome& outcome) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    bool fresh = false;
    auto connection = Acquire(error, fresh);
    if (!connection) {
      outcome = StoreOutcome::Unavailable("redis: " + error);
      return false;
    }
    const bool done = talk(*connection, error) && !connection->Broken();
    Release(std::move(connection));
    if (done) {
      outcome = {};
      return true;
    }
    outcome = StoreOutcome::Unavailable("redis: " + error);
    if (fresh) return false;
    // A pooled connection died, as all do when Redis restarts: drop the others and try once on a new
    // one. Every script may run twice that way and leave the same board.
    std::lock_guard lock(mutex_);
    idle_.clear();
  }
  return false;
}

RedisReplyPtr RedisScoreStore::Run(redis::Script script, const std::vector<std::string>& keys,
                                   const std::vector<std::string>& args, StoreOutcome& outcome) {
  const std::string& text = *redis::kScripts[static_cast<std::size_t>(script)];
  RedisReplyPtr reply;
  const bool answered = Exchange(
      [&](RedisConnection& connection, std::string& error) {
        std::string sha;
        {
          std::lock_guard lock(mutex_);
          sha = shas_[static_cast<std::size_t>(script)];
        }
        std::vector<std::string> command = {sha.empty() ? "EVAL" : "EVALSHA", sha.empty() ? text : sha,
                                            std::to_string(keys.size())};
        command.insert(command.end(), keys.begin(), keys.end());
        command.insert(command.end(), args.begin(), args.end());
        reply = connection.Command(command, error);
        if (reply && reply->type == REDIS_REPLY_ERROR && Text(reply.get()).substr(0, 8) == "NOSCRIPT") {
          command[0] = "EVAL";  // Redis forgot it (restarted or flushed): send it whole, which loads it again
          command[1] = text;
          reply = connection.Command(command, error);
        }
        if (reply && sha.empty() && reply->type != REDIS_REPLY_ERROR) {
          auto loaded = connection.Command({"SCRIPT", "LOAD", text}, error);
          if (loaded && loaded->type == REDIS_REPLY_STRING) {
            std::lock_guard lock(mutex_);
            shas_[static_cast<std::size_t>(script)] = std::string(Text(loaded.get()));
          }
        }
        return reply != nullptr;
      },
      outcome);
  if (!answered) return nullptr;
  if (reply->type == REDIS_REPLY_ERROR) {
    outcome = ErrorOutcome(Text(reply.get()));
    return nullptr;
  }
  return reply;
}

bool RedisScoreStore::Pipeline(const std::vector<std::vector<std::string>>& commands,
                               std::vector<RedisReplyPtr>& replies, StoreOutcome& outcome) {
  const bool answered = Exchange(
      [&](RedisConnection& connection, std::string& error) { return connection.Pipeline(commands, replies, error); },
      outcome);
  if (!answered) return false;
  for (const auto& reply : replies) {
    if (reply->type == REDIS_REPLY_ERROR) {
      outcome = ErrorOutcome(Text(reply.get()));
      return false;
    }
  }
  return true;
}

bool RedisScoreStore::Name(std::vector<RankedPlayer>& rows, StoreOutcome& outcome) {
  std::vector<std::string> lookup = {"HMGET", kPlayersKey};
  for (const auto& row : rows) lookup.push_back(row.playerName);
  if (lookup.size() == 2) return true;
  std::vector<RedisReplyPtr> names;
  if (!Pipeline({lookup}, names, outcome)) return false;
  if (!IsArray(names[0].get()) || names[0]->elements != lookup.size() - 2) {
    outcome = StoreOutcome::Failed("redis: unexpected reply to HMGET");
    return false;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) ReadPlayer(Text(names[0]->element[i]), rows[i]);
  return true;
}

SubmitResult RedisScoreStore::Submit(const Submission& submission) {
  SubmitResult result;
  const auto boardId = BoardId(submission.nameGame, submission.modeGame);
  const auto reply = Run(redis::Script::Submit, KeepKeys(boardId),
                         {submission.ime, std::to_string(submission.score),
                          PlayerValue(submission.avt, submission.playerName), boardId,
                          std::to_string(submission.around)},
                         result.outcome);
  if (!reply) return result;
  if (!IsArray(reply.get()) || reply->elements != 6 || !IsArray(reply->element[5])) {
    result.outcome = StoreOutcome::Failed("redis: unexpected reply to the submit script");
    return result;
  }
  result.score = Integer(reply->element[0]);
  result.position = Integer(reply->element[1]);
  result.avt = submission.avt;
  result.top = ReadPackedRows(Text(reply->element[3]));
  result.around = ReadRows(reply->element[4], Integer(reply->element[2]));
  const redisReply* names = reply->element[5];
  if (names->elements != result.around.size()) {
    result.outcome = StoreOutcome::Failed("redis: unexpected names in the submit reply");
    return result;
  }
  for (std::size_t i = 0; i < result.around.size(); ++i) ReadPlayer(Text(names->element[i]), result.around[i]);
  return result;
}

std::optional<std::int64_t> RedisScoreStore::Best(const std::string& ime, const std::string& nameGame,
                                                  const std::string& modeGame) {
  const auto boardId = BoardId(nameGame, modeGame);
  StoreOutcome outcome;
  const auto reply = Run(redis::Script::Best, {RankKey(boardId), EntryKey(boardId)}, {ime}, outcome);
  if (!reply || reply->type == REDIS_REPLY_NIL) return std::nullopt;
  return Integer(reply.get());
}

StoreOutcome RedisScoreStore::Ping() {
  std::vector<RedisReplyPtr> replies;
  StoreOutcome outcome;
  Pipeline({{"PING"}}, replies, outcome);
  return outcome;
}

BoardRows RedisScoreStore::Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) {
  BoardRows result;
  if (count <= 0) return result;
  std::vector<RedisReplyPtr> replies;
  if (!Pipeline({{"ZRANGE", RankKey(BoardId(nameGame, modeGame)), "0", std::to_string(count - 1), "WITHSCORES"}},
                replies, result.outcome)) {
    return result;
  }
  result.rows = ReadRows(replies[0].get(), 1);
  Name(result.rows, result.outcome);
  return result;
}

std::optional<std::vector<std::string>> RedisScoreStore::BoardIds(StoreOutcome& outcome) {
  std::vector<RedisReplyPtr> replies;
  if (!Pipeline({{"SMEMBERS", kBoardsKey}}, replies, outcome)) return std::nullopt;
  std::vector<std::string> ids;
  for (std::size_t i = 0; IsArray(replies[0].get()) && i < replies[0]->elements; ++i) {
    ids.emplace_back(Text(replies[0]->element[i]));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

BoardList RedisScoreStore::Boards() {
  BoardList result;
  const auto ids = BoardIds(result.outcome);
  if (!ids || ids->empty()) return result;
  std::vector<std::vector<std::string>> counts;
  for (const auto& id : *ids) counts.push_back({"ZCARD", RankKey(id)});
  std::vector<RedisReplyPtr> sizes;
  if (!Pipeline(counts, sizes, result.outcome)) return result;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    const auto names = SplitBoardId((*ids)[i]);
    const auto devices = Integer(sizes[i].get());
    if (names && devices > 0) result.boards.push_back({names->first, names->second, devices});
  }
  std::sort(result.boards.begin(), result.boards.end(), [](const BoardSize& a, const BoardSize& b) {
    return a.devices != b.devices ? a.devices > b.devices
                                  : std::tie(a.nameGame, a.modeGame) < std::tie(b.nameGame, b.modeGame);
  });
  return result;
}

RemoveResult RedisScoreStore::Remove(const std::string& ime) {
  RemoveResult result;
  const auto ids = BoardIds(result.outcome);
  for (const auto& boardId : ids ? *ids : std::vector<std::string>{}) {
    const auto removed =
        Run(redis::Script::Remove, {RankKey(boardId), EntryKey(boardId), kBoardsKey, TopKey(boardId)}, {ime, boardId},
            result.outcome);
    if (!removed) return result;
    result.boards += static_cast<int>(Integer(removed.get()));
  }
  if (!ids) return result;
  std::vector<RedisReplyPtr> forgotten;
  Pipeline({{"HDEL", kPlayersKey, ime}}, forgotten, result.outcome);
  return result;
}

StoreOutcome RedisScoreStore::Export(const EntrySink& sink) {
  StoreOutcome outcome;
  const auto ids = BoardIds(outcome);
  if (!ids) return outcome;
  for (const auto& boardId : *ids) {
    const auto names = SplitBoardId(boardId);
    if (!names) continue;
    // The whole board, then in the order the bests were reached: the members start with that order.
    std::vector<std::pair<std::string, std::int64_t>> members;
    for (std::int64_t start = 0;; start += kExportPage) {
      std::vector<RedisReplyPtr> page;
      if (!Pipeline({{"ZRANGE", RankKey(boardId), std::to_string(start), std::to_string(start + kExportPage - 1),
                      "WITHSCORES"}},
                    page, outcome)) {
        return outcome;
      }
      const redisReply* list = page[0].get();
      if (!IsArray(list) || list->elements == 0) break;
      for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
        members.emplace_back(std::string(Text(list->element[i])), -Integer(list->element[i + 1]));
      }
      if (list->elements < static_cast<std::size_t>(2 * kExportPage)) break;
    }
    std::sort(members.begin(), members.end());
    for (std::size_t first = 0; first < members.size(); first += kBatch) {
      const auto last = std::min(members.size(), first + kBatch);
      std::vector<std::string> lookup = {"HMGET", kPlayersKey};
      for (std::size_t i = first; i < last; ++i) lookup.push_back(DeviceOf(members[i].first));
      std::vector<RedisReplyPtr> players;
      if (!Pipeline({lookup}, players, outcome) || !IsArray(players[0].get())) return outcome;
      for (std::size_t i = first; i < last; ++i) {
        RankedPlayer row;
        ReadPlayer(Text(players[0]->element[i - first]), row);
        BoardEntry entry{names->first, names->second, DeviceOf(members[i].first), members[i].second,
                         row.playerName, row.avt};
        if (!sink(entry)) return StoreOutcome::Failed("export stopped");
      }
    }
  }
  return outcome;
}

StoreOutcome RedisScoreStore::Import(const EntrySource& source) {
  StoreOutcome outcome;
  // The script is loaded once by running it, then sent by its hash in batches of one round trip.
  std::string sha;
  std::vector<std::vector<std::string>> batch;
  auto flush = [&] {
    if (batch.empty()) return true;
    std::vector<RedisReplyPtr> replies;
    const bool done = Pipeline(batch, replies, outcome);
    batch.clear();
    return done;
  };
  while (const auto entry = source()) {
    const auto boardId = BoardId(entry->nameGame, entry->modeGame);
    std::vector<std::string> args = {entry->ime, std::to_string(entry->score), PlayerValue(entry->avt, entry->playerName),
                                     boardId};
    if (sha.empty()) {
      if (!Run(redis::Script::Keep, KeepKeys(boardId), args, outcome)) return outcome;
      std::lock_guard lock(mutex_);
      sha = shas_[static_cast<std::size_t>(redis::Script::Keep)];
      continue;
    }
    const auto keys = KeepKeys(boardId);
    std::vector<std::string> command = {"EVALSHA", sha, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    batch.push_back(std::move(command));
    if (batch.size() == kBatch && !flush()) return outcome;
  }
  flush();
  return outcome;
}

}  // namespace tess::scores
