#pragma once

#include <array>
#include <string>

#include "ScoreStore.h"

namespace tess::scores::redis {

// The scripts run inside Redis, each atomic, so any number of servers can share one board.
//
// Per board (its id in a hash tag, so a cluster keeps a board in one slot):
//   tessaroo:{ID}:rank   sorted set; member: the 16 hex digits of when the best was reached, then the
//                        device id; score: minus the best. Ascending order is the ranking: higher bests
//                        first, equal bests by who reached them first.
//   tessaroo:{ID}:entry  hash device id -> its member in the rank set
//   tessaroo:{ID}:top    the board's top rows as the submit script last read them (see below)
// Shared: tessaroo:players (hash device id -> "avt|name"), tessaroo:seq (the reach counter),
// tessaroo:boards (the set of board ids) and tessaroo:names (bumped when a device's name or avatar
// changes, which may change the top rows of any board).
//
// The top rows are the same for every report to a board until a best enters or leaves them, or a name
// changes: they are kept packed in the top key, "names version\n" then a line "ime\tscore\tavt|name" per
// row (names hold no control characters), and read again only then. This halves what Redis does for
// a report.
//
// KEYS for Keep and Submit: rank, entry, players, seq, boards, names, top.

enum class Script { Keep, Submit, Remove, Best };
inline constexpr std::size_t kScriptCount = 4;

inline const std::string kKeepFunction = "local TOP = " + std::to_string(kTopCount) + R"lua(
local function keep(ime, score, avtName, boardId)
  local previous = redis.call('HGET', KEYS[3], ime)
  if previous ~= avtName then
    redis.call('HSET', KEYS[3], ime, avtName)
    if previous then redis.call('INCR', KEYS[6]) end
  end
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
  -- A best only rises: if it was among the top rows, it still is, and they have changed.
  local rank = redis.call('ZRANK', KEYS[1], fresh)
  if rank < TOP then redis.call('DEL', KEYS[7]) end
  return fresh, score, true, rank
end
)lua";

// ARGV: ime, score, "avt|name", board id. Returns 1 when the score became the best.
inline const std::string kKeepScript = kKeepFunction + R"lua(
local _, _, changed = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
if changed then return 1 end
return 0
)lua";

// ARGV: ime, score, "avt|name", board id, around. Returns {best, position, position of the first around
// row, the packed top rows, the around rows (member, score), their "avt|name"s}.
inline const std::string kSubmitScript = kKeepFunction + R"lua(
local member, best, _, rank = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
if not rank then rank = redis.call('ZRANK', KEYS[1], member) end
local version = redis.call('GET', KEYS[6]) or '0'
local top = redis.call('GET', KEYS[7])
if not top or string.sub(top, 1, #version + 1) ~= version .. '\n' then
  local list = redis.call('ZRANGE', KEYS[1], 0, TOP - 1, 'WITHSCORES')
  local imes = {}
  for i = 1, #list, 2 do imes[#imes + 1] = string.sub(list[i], 17) end
  local names = redis.call('HMGET', KEYS[3], unpack(imes))
  local lines = {version}
  for i = 1, #imes do lines[#lines + 1] = imes[i] .. '\t' .. list[2 * i] .. '\t' .. (names[i] or '0|') end
  top = table.concat(lines, '\n') .. '\n'
  redis.call('SET', KEYS[7], top)
end
local around = tonumber(ARGV[5])
local first = math.max(0, rank - around)
local near = redis.call('ZRANGE', KEYS[1], first, rank + around, 'WITHSCORES')
local imes = {}
for i = 1, #near, 2 do imes[#imes + 1] = string.sub(near[i], 17) end
return {best, rank + 1, first + 1, top, near, redis.call('HMGET', KEYS[3], unpack(imes))}
)lua";

// KEYS: rank, entry, boards, top. ARGV: ime, board id. Returns 1 when the device was on the board.
inline const std::string kRemoveScript = "local TOP = " + std::to_string(kTopCount) + R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return 0 end
local rank = redis.call('ZRANK', KEYS[1], member)
if rank and rank < TOP then redis.call('DEL', KEYS[4]) end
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

inline const std::array<const std::string*, kScriptCount> kScripts = {&kKeepScript, &kSubmitScript, &kRemoveScript,
                                                                     &kBestScript};

}  // namespace tess::scores::redis
