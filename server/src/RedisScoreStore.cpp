/*
 * Keeps the boards in Redis, with scripts for the changes and plain commands for the reads. Calls
 * go down through Run (one script) or Pipeline (several commands) to Exchange, which picks a lane
 * and retries once on a stale connection. Names become an escaped board id, from which the keys
 * are built and which SplitBoardId turns back into names. Shared state is small: shas_, guarded by
 * mutex_, holds the script hashes, and topCache_ holds top rows by version so that a submit need
 * not carry them again.
 */
#include "RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "RedisRows.h"
#include "http/Url.h"

namespace tess::scores {

namespace {

constexpr const char* kPlayersKey = "tessaroo:players";
constexpr const char* kSeqKey = "tessaroo:seq";
constexpr const char* kBoardsKey = "tessaroo:boards";
// Connections per store, each carrying whatever its callers have queued in one write: enough that
// Redis always has one's batch in hand while another's replies travel back.
constexpr std::size_t kLanes = 2;
// Import commands per round trip. A batch goes out as one Exchange call, which the lane does not
// split.
constexpr std::size_t kBatch = 1000;
constexpr std::int64_t kExportPage = 10000;

// As the rename in RedisScripts.h builds them.
std::string RowsKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:rows"; }
// The id inside the braces has its own braces escaped, so the closing one here is the first in the
// key.
std::string BestsKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:bests"; }
std::string LeadersKey(const std::string& boardId) { return "tessaroo:{" + boardId + "}:leaders"; }

std::string EscapeKeyPart(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The percent sign has to be escaped along with the separators, or a name that literally
        // contains %3A would come back as a colon. A colon becomes %3A; the four bytes hold that
        // and the terminator.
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
    // BoardId escapes colons within the names, so the first one found is the separator between
    // game and mode.
    const auto colon = id.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto game = http::PercentDecode(id.substr(0, colon), false);
    auto mode = http::PercentDecode(id.substr(colon + 1), false);
    if (!game || !mode) return std::nullopt;
    return std::make_pair(std::move(*game), std::move(*mode));
}

// The number comes first so that ReadPlayer can split at the first bar whatever the name contains.
std::string PlayerValue(int avt, const std::string& name) { return std::to_string(avt) + "|" + name; }

// The result points into the reply and must not outlive it. Nil, arrays and integers give an empty
// view, which the callers' parsers treat as no value.
std::string_view Text(const redisReply* reply) {
    if (!reply ||
        (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS && reply->type != REDIS_REPLY_ERROR)) {
        return {};
    }
    return std::string_view(reply->str, reply->len);
}

// Scripts and commands may send a number as an integer or as text, so both are read. Text is read
// up to the first other character, 12.5 giving 12; a missing reply or one without digits gives 0.
std::int64_t Integer(const redisReply* reply) {
    if (!reply) return 0;
    if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
    std::int64_t value = 0;
    bool negative = false;
    for (char c : Text(reply)) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else
            break;
    }
    return negative ? -value : value;
}

// The members of a ZRANGE reply.
std::vector<std::string_view> Members(const redisReply* list) {
    // These are views into the list, so the reply has to stay alive while they are used. A reply
    // that is no array gives no members.
    std::vector<std::string_view> members;
    for (std::size_t i = 0; list && list->type == REDIS_REPLY_ARRAY && i < list->elements; ++i) {
        members.push_back(Text(list->element[i]));
    }
    return members;
}

// Errors Redis gives while it cannot serve for a while count as unavailable.
StoreOutcome ErrorOutcome(std::string_view message) {
    // Redis puts the error code at the start of the message, so a prefix test is enough: LOADING
    // counts as unavailable, WRONGTYPE as failed.
    for (std::string_view transient :
         {"LOADING", "BUSY", "MASTERDOWN", "READONLY", "TRYAGAIN", "CLUSTERDOWN", "OOM", "NOREPLICAS"}) {
        if (message.substr(0, transient.size()) == transient)
            return StoreOutcome::Unavailable("redis: " + std::string(message));
    }
    return StoreOutcome::Failed("redis: " + std::string(message));
}

bool IsArray(const redisReply* reply) { return reply && reply->type == REDIS_REPLY_ARRAY; }

}  // namespace

// Each lane starts its thread here but opens its connection only for its first batch, so building
// the store does not need Redis to be up.
RedisScoreStore::RedisScoreStore(RedisSettings settings) {
    for (std::size_t i = 0; i < kLanes; ++i) lanes_.push_back(std::make_unique<RedisLane>(settings));
}

RedisScoreStore::~RedisScoreStore() = default;

// Two different pairs cannot share an id, as the colon between them is the only bare one: a:b with
// solo gives a%3Ab:solo.
std::string RedisScoreStore::BoardId(const std::string& nameGame, const std::string& modeGame) {
    return EscapeKeyPart(nameGame) + ":" + EscapeKeyPart(modeGame);
}

std::vector<std::string> RedisScoreStore::KeepKeys(const std::string& boardId) const {
    // Scripts see their keys by position, so this order is part of the contract with the Submit
    // and Keep scripts. Remove takes a shorter list of its own.
    return {RowsKey(boardId), BestsKey(boardId), kPlayersKey, kSeqKey, kBoardsKey, LeadersKey(boardId)};
}

// Stops at the first idle lane and keeps the earlier one on a tie; loads of 3 and 1 pick the
// second. The loads may change right after they are read, so the choice only spreads the work and
// guarantees nothing.
RedisLane& RedisScoreStore::LeastBusyLane() {
    RedisLane* best = lanes_.front().get();
    std::size_t load = best->Load();
    for (std::size_t i = 1; i < lanes_.size() && load > 0; ++i) {
        const std::size_t other = lanes_[i]->Load();
        if (other < load) {
            best = lanes_[i].get();
            load = other;
        }
    }
    return *best;
}

bool RedisScoreStore::Exchange(const std::vector<RedisCommand>& commands, std::vector<RedisReplyPtr>& replies,
                               StoreOutcome& outcome) {
    // Both tries use the same lane, because that is the one that has just dropped its dead
    // connection and will connect afresh.
    RedisLane& lane = LeastBusyLane();
    // A connection that had served before and failed may have died with a restart of Redis: the lane
    // connects again for the second try. Every script may run twice that way and leave the same board.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Passes a copy, since the lane moves the strings out and a second try needs them whole.
        auto answer = lane.Exchange(commands);
        if (answer.answered) {
            replies = std::move(answer.replies);
            outcome = {};
            return true;
        }
        outcome = StoreOutcome::Unavailable("redis: " + answer.error);
        // A connection made for this very exchange failed, so Redis is not answering and another
        // try would only add a second time-out.
        if (answer.link == RedisLink::Fresh) return false;
    }
    // Reached when the second try also failed on a used connection, for example one that another
    // caller's batch had opened in between.
    return false;
}

// Sends a script by its hash once that is known and in full until then. Returns the script's
// reply, or nullptr with the outcome set when the exchange failed or the script gave an error.
RedisReplyPtr RedisScoreStore::Run(redis::Script script, const std::vector<std::string>& keys,
                                   const std::vector<std::string>& args, StoreOutcome& outcome) {
    const std::string& text = *redis::kScripts[static_cast<std::size_t>(script)];
    std::string sha;
    {
        // The hash is copied so that the mutex is not held during the exchange, which would make
        // all callers wait for one another.
        std::lock_guard lock(mutex_);
        sha = shas_[static_cast<std::size_t>(script)];
    }
    RedisCommand command = {sha.empty() ? "EVAL" : "EVALSHA", sha.empty() ? text : sha, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    std::vector<RedisCommand> commands = {command};
    if (sha.empty()) commands.push_back({"SCRIPT", "LOAD", text});  // learns the hash for the next calls
    std::vector<RedisReplyPtr> replies;
    if (!Exchange(commands, replies, outcome)) return nullptr;
    // Callers that arrive together before the hash is known may each load the script; they all
    // store the same hash, as it depends on the text alone.
    if (sha.empty() && replies[1]->type == REDIS_REPLY_STRING) {
        std::lock_guard lock(mutex_);
        shas_[static_cast<std::size_t>(script)] = std::string(Text(replies[1].get()));
    }
    // On NOSCRIPT nothing has run yet, so sending the script again does not apply it twice. The
    // stored hash stays valid, because EVAL caches the same text under the same hash.
    if (replies[0]->type == REDIS_REPLY_ERROR && Text(replies[0].get()).substr(0, 8) == "NOSCRIPT") {
        command[0] = "EVAL";  // Redis forgot it (restarted or flushed): send it whole, which loads it again
        command[1] = text;
        if (!Exchange({command}, replies, outcome)) return nullptr;
    }
    // Covers the reply to the first command as well as the one that took its place after NOSCRIPT.
    if (replies[0]->type == REDIS_REPLY_ERROR) {
        outcome = ErrorOutcome(Text(replies[0].get()));
        return nullptr;
    }
    return std::move(replies[0]);
}

// Unlike Exchange, treats an error reply to any command as a failure of the call. The other
// commands have still been carried out, since a pipeline is not a transaction.
bool RedisScoreStore::Pipeline(const std::vector<RedisCommand>& commands, std::vector<RedisReplyPtr>& replies,
                               StoreOutcome& outcome) {
    if (!Exchange(commands, replies, outcome)) return false;
    for (const auto& reply : replies) {
        if (reply->type == REDIS_REPLY_ERROR) {
            outcome = ErrorOutcome(Text(reply.get()));
            return false;
        }
    }
    return true;
}

// Stores the score and returns the new standing from one script call. The reply holds six parts:
// score, position, position of the first row around the player, version of the top, the packed top
// rows or nil, and the members around the player.
SubmitResult RedisScoreStore::Submit(const Submission& submission) {
    SubmitResult result;
    const auto boardId = BoardId(submission.nameGame, submission.modeGame);
    // Looked up once, so that the version sent and the rows used for a nil answer belong together
    // even if another thread replaces the cache entry meanwhile. With nothing held an empty
    // version goes out.
    const auto held = topCache_.Find(boardId);
    const auto reply =
        Run(redis::Script::Submit, KeepKeys(boardId),
            {submission.ime, std::to_string(submission.score), PlayerValue(submission.avt, submission.playerName),
             boardId, std::to_string(submission.around), held ? held->version : std::string()},
            result.outcome);
    if (!reply) return result;
    const bool shaped = IsArray(reply.get()) && reply->elements == 6 && IsArray(reply->element[5]);
    // An unexpected shape leaves this empty, just as a bad row does, so the check below catches
    // both.
    auto around =
        shaped ? redis::RowsFromMembers(Members(reply->element[5]), Integer(reply->element[2])) : std::nullopt;
    const std::string version(shaped ? Text(reply->element[3]) : std::string_view());
    // No rows: Redis confirmed the version this call sent, and the rows held for it are the board's.
    const bool sameTop = shaped && reply->element[4]->type == REDIS_REPLY_NIL;
    // A nil top is accepted only when rows are held under the very version Redis names; otherwise
    // there would be nothing, or the wrong rows, to show.
    if (!around || version.empty() || (sameTop && (!held || held->version != version))) {
        result.outcome = StoreOutcome::Failed("redis: unexpected reply to the submit script");
        return result;
    }
    if (sameTop) {
        result.top = *held->rows;
    } else {
        result.top = redis::ReadPackedRows(Text(reply->element[4]));
        // Stored with the version that came in the same reply, so a later submit can offer it and
        // be spared the rows.
        topCache_.Keep(boardId, {version, std::make_shared<const std::vector<RankedPlayer>>(result.top)});
    }
    result.score = Integer(reply->element[0]);
    result.position = Integer(reply->element[1]);
    // The script does not return the avatar, so it is taken from the submission.
    result.avt = submission.avt;
    result.around = std::move(*around);
    return result;
}

// The bests hash holds the same text as the rows set, so ParseRowMember reads it. A missing field
// comes back as nil, hence empty text and nullopt; a failed call gives nullopt as well, so the two
// look alike to the caller.
std::optional<std::int64_t> RedisScoreStore::Best(const std::string& ime, const std::string& nameGame,
                                                  const std::string& modeGame) {
    std::vector<RedisReplyPtr> replies;
    StoreOutcome outcome;
    if (!Pipeline({{"HGET", BestsKey(BoardId(nameGame, modeGame)), ime}}, replies, outcome)) return std::nullopt;
    const auto member = redis::ParseRowMember(Text(replies[0].get()));
    if (!member) return std::nullopt;
    return member->best;
}

StoreOutcome RedisScoreStore::Ping() {
    std::vector<RedisReplyPtr> replies;
    StoreOutcome outcome;
    // The returned flag is not needed, because Pipeline sets the outcome either way.
    Pipeline({{"PING"}}, replies, outcome);
    return outcome;
}

BoardRows RedisScoreStore::Top(const std::string& nameGame, const std::string& modeGame, std::int64_t count) {
    BoardRows result;
    // A count of 0 would ask for 0 to -1, which ZRANGE takes as the whole set, so it has to be
    // answered here.
    if (count <= 0) return result;
    std::vector<RedisReplyPtr> replies;
    // Both ends are inclusive: a count of 10 asks for 0 to 9. The set is kept so that its
    // ascending order is the rank order, best first.
    if (!Pipeline({{"ZRANGE", RowsKey(BoardId(nameGame, modeGame)), "0", std::to_string(count - 1)}}, replies,
                  result.outcome)) {
        return result;
    }
    auto rows = redis::RowsFromMembers(Members(replies[0].get()), 1);
    if (!rows)
        result.outcome = StoreOutcome::Failed("redis: a board row of an unknown form");
    else
        result.rows = std::move(*rows);
    return result;
}

// Returns nullopt only when Redis could not be asked; a store without boards gives an empty list.
std::optional<std::vector<std::string>> RedisScoreStore::BoardIds(StoreOutcome& outcome) {
    std::vector<RedisReplyPtr> replies;
    if (!Pipeline({{"SMEMBERS", kBoardsKey}}, replies, outcome)) return std::nullopt;
    std::vector<std::string> ids;
    for (std::size_t i = 0; IsArray(replies[0].get()) && i < replies[0]->elements; ++i) {
        ids.emplace_back(Text(replies[0]->element[i]));
    }
    // SMEMBERS promises no order, so sorting gives the callers the same sequence each time.
    std::sort(ids.begin(), ids.end());
    return ids;
}

BoardList RedisScoreStore::Boards() {
    BoardList result;
    const auto ids = BoardIds(result.outcome);
    // An empty list ends here with a good outcome, which spares a pipeline without commands.
    if (!ids || ids->empty()) return result;
    std::vector<std::vector<std::string>> counts;
    // One ZCARD per board, all in one round trip; the replies keep the order, so sizes[i] belongs
    // to ids[i] below.
    for (const auto& id : *ids) counts.push_back({"ZCARD", RowsKey(id)});
    std::vector<RedisReplyPtr> sizes;
    if (!Pipeline(counts, sizes, result.outcome)) return result;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        const auto names = SplitBoardId((*ids)[i]);
        const auto devices = Integer(sizes[i].get());
        // Leaves out ids that do not split into two names, and boards without rows.
        if (names && devices > 0) result.boards.push_back({names->first, names->second, devices});
    }
    // Most devices first, then by name. Metrics::Render shows only the front of this list, so the
    // order decides which boards appear there, and the names keep ties steady between scrapes.
    std::sort(result.boards.begin(), result.boards.end(), [](const BoardSize& a, const BoardSize& b) {
        return a.devices != b.devices ? a.devices > b.devices
                                      : std::tie(a.nameGame, a.modeGame) < std::tie(b.nameGame, b.modeGame);
    });
    return result;
}

RemoveResult RedisScoreStore::Remove(const std::string& ime) {
    RemoveResult result;
    const auto ids = BoardIds(result.outcome);
    // Runs one script per board, not one for all. A failure stops the loop, and result.boards then
    // tells how much the boards before it added.
    for (const auto& boardId : ids ? *ids : std::vector<std::string>{}) {
        const auto removed =
            Run(redis::Script::Remove, {RowsKey(boardId), BestsKey(boardId), kBoardsKey, LeadersKey(boardId)},
                {ime, boardId}, result.outcome);
        if (!removed) return result;
        result.boards += static_cast<int>(Integer(removed.get()));
    }
    // Without the list of boards the loop above had nothing to do, and the player entry must stay
    // too.
    if (!ids) return result;
    std::vector<RedisReplyPtr> forgotten;
    // Comes last, so the player entry is dropped only after the script has succeeded on every
    // listed board.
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
        std::vector<redis::RowMember> members;
        // Pages run 0 to 9999, then 10000 to 19999, so that no single reply grows with the board.
        // A page that is not full ends the loop; a board of exactly 10000 rows therefore asks for
        // one more, empty page.
        for (std::int64_t start = 0;; start += kExportPage) {
            std::vector<RedisReplyPtr> page;
            if (!Pipeline({{"ZRANGE", RowsKey(boardId), std::to_string(start),
                            std::to_string(start + kExportPage - 1)}},
                          page, outcome)) {
                return outcome;
            }
            const auto rows = Members(page[0].get());
            for (const auto row : rows) {
                auto member = redis::ParseRowMember(row);
                // Stops the export instead of skipping the row, so that a result reported as good
                // lacks no row of a board it covered.
                if (!member) return StoreOutcome::Failed("redis: a board row of an unknown form");
                members.push_back(std::move(*member));
            }
            if (rows.size() < static_cast<std::size_t>(kExportPage)) break;
        }
        // Comparing the reaches as text gives their order because they are hex digits of one fixed
        // width.
        std::sort(members.begin(), members.end(),
                  [](const redis::RowMember& a, const redis::RowMember& b) { return a.reach < b.reach; });
        for (const auto& member : members) {
            RankedPlayer row;
            redis::ReadPlayer(member.player, row);
            // The sink returns false to stop, and that is reported as a failure so that a partial
            // export does not pass for a whole one.
            if (!sink(BoardEntry{names->first, names->second, member.ime, member.best, row.playerName, row.avt})) {
                return StoreOutcome::Failed("export stopped");
            }
        }
    }
    return outcome;
}

// Feeds entries through the Keep script until the source returns none. Of 2500 entries, the first
// goes through Run, two full batches carry 1000 each and the last flush sends 499. A failure ends
// the import, and the batches already sent stay in the store.
StoreOutcome RedisScoreStore::Import(const EntrySource& source) {
    StoreOutcome outcome;
    // The script is loaded once by running it, then sent by its hash in batches of one round trip.
    std::string sha;
    std::vector<std::vector<std::string>> batch;
    auto flush = [&] {
        if (batch.empty()) return true;
        std::vector<RedisReplyPtr> replies;
        const bool done = Pipeline(batch, replies, outcome);
        // Cleared whether or not the send worked, so no entry is sent again by a later flush.
        batch.clear();
        return done;
    };
    while (const auto entry = source()) {
        const auto boardId = BoardId(entry->nameGame, entry->modeGame);
        std::vector<std::string> args = {entry->ime, std::to_string(entry->score),
                                         PlayerValue(entry->avt, entry->playerName), boardId};
        // Run is used until the hash is known. Should it still be empty afterwards, the next entry
        // simply takes this path again.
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
    // Sends the rest that did not fill a batch. Its result needs no check, since the outcome
    // returned next already holds it.
    flush();
    return outcome;
}

}  // namespace tess::scores
