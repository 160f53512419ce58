#pragma once

#include <array>
#include <string>

namespace tess::scores::redis {

// The scripts run inside Redis, each atomic, so any number of servers can share one board.
//
// Per board (its id in a hash tag, so a cluster keeps a board in one slot):
//   tessaroo:{ID}:rank   sorted set; member: the 16 hex digits of when the best was reached, then the
//                        device id; score: minus the best. Ascending order is the ranking: higher bests
//                        first, equal bests by who reached them first.
//   tessaroo:{ID}:entry  hash device id -> its member in the rank set
// Shared: tessaroo:players (hash device id -> "avt|name"), tessaroo:seq (the reach counter) and
// tessaroo:boards (the set of board ids).
//
// KEYS for Keep and Submit: rank, entry, players, seq, boards.

enum class Script { Keep, Submit, Top, Remove, Best };
inline constexpr std::size_t kScriptCount = 5;

inline const std::string kKeepFunction = R"lua(
local function keep(ime, score, avtName, boardId)
  redis.call('HSET', KEYS[3], ime, avtName)
  local member = redis.call('HGET', KEYS[2], ime)
  if member then
    local stored = redis.call('ZSCORE', KEYS[1], member)
    if stored then
      local best = -tonumber(stored)
      if score <= best then return member, best, false end
      redis.call('ZREM', KEYS[1], member)
    end
  else
    redis.call('SADD', KEYS[5], boardId)
  end
  local fresh = string.format('%016x', redis.call('INCR', KEYS[4])) .. ime
  redis.call('ZADD', KEYS[1], -score, fresh)
  redis.call('HSET', KEYS[2], ime, fresh)
  return fresh, score, true
end
)lua";

// Appends "avt|name", score for each member/score pair of the lists, the names read in one call.
inline const std::string kRowsFunction = R"lua(
local function rows(lists, players, out)
  local imes, scores = {}, {}
  for _, list in ipairs(lists) do
    for i = 1, #list, 2 do
      imes[#imes + 1] = string.sub(list[i], 17)
      scores[#scores + 1] = -tonumber(list[i + 1])
    end
  end
  if #imes == 0 then return end
  local names = redis.call('HMGET', players, unpack(imes))
  for i = 1, #imes do
    out[#out + 1] = names[i] or '0|'
    out[#out + 1] = scores[i]
  end
end
)lua";

// ARGV: ime, score, "avt|name", board id. Returns 1 when the score became the best.
inline const std::string kKeepScript = kKeepFunction + R"lua(
local _, _, changed = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
if changed then return 1 end
return 0
)lua";

// ARGV: ime, score, "avt|name", board id, around, top count. Returns {best, position, position of the
// first around row, number of top rows, then "avt|name", score for each top row and each around row}.
inline const std::string kSubmitScript = kKeepFunction + kRowsFunction + R"lua(
local member, best = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
local rank = redis.call('ZRANK', KEYS[1], member)
local around = tonumber(ARGV[5])
local first = math.max(0, rank - around)
local top = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[6]) - 1, 'WITHSCORES')
local out = {best, rank + 1, first + 1, #top / 2}
rows({top, redis.call('ZRANGE', KEYS[1], first, rank + around, 'WITHSCORES')}, KEYS[3], out)
return out
)lua";

// KEYS: rank, players. ARGV: count. Returns "avt|name", score for each row.
inline const std::string kTopScript = kRowsFunction + R"lua(
local out = {}
rows({redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')}, KEYS[2], out)
return out
)lua";

// KEYS: rank, entry, boards. ARGV: ime, board id. Returns 1 when the device was on the board.
inline const std::string kRemoveScript = R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return 0 end
redis.call('ZREM', KEYS[1], member)
redis.call('HDEL', KEYS[2], ARGV[1])
if redis.call('ZCARD', KEYS[1]) == 0 then redis.call('SREM', KEYS[3], ARGV[2]) end
return 1
)lua";

// KEYS: rank, entry. ARGV: ime. Returns the best or nil.
inline const std::string kBestScript = R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return nil end
local stored = redis.call('ZSCORE', KEYS[1], member)
if not stored then return nil end
return -tonumber(stored)
)lua";

inline const std::array<const std::string*, kScriptCount> kScripts = {&kKeepScript, &kSubmitScript, &kTopScript,
                                                                     &kRemoveScript, &kBestScript};

}  // namespace tess::scores::redis
