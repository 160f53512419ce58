#pragma once

#include <array>
#include <string>

#include "ScoreStore.h"

namespace tess::scores::redis {

// The scripts run inside Redis, each atomic, so any number of servers can share one board.
//
// Per board (its id in a hash tag, so a cluster keeps a board in one slot):
//   tessaroo:{ID}:rows   sorted set; score: minus the best; member: the row itself,
//                        "REACH" "IME" "|" "BEST" "|" "AVT" "|" "NAME", where REACH is 16 hex digits of
//                        when the best was reached. Ascending order is the ranking: higher bests first,
//                        equal bests by who reached them first (REACH decides before the rest is read).
//   tessaroo:{ID}:bests  hash device id -> its member in the rows set
//   tessaroo:{ID}:leaders hash: "rows", the board's first rows packed, a line "ime\tbest\tavt|name"
//                        per row (names hold no control characters), and "v", their version; rebuilt
//                        only after a best enters them, or a device on them is renamed or removed.
//                        Every report to a board shares them, and a server that holds that version
//                        is sent only the version: the rows are most of a reply's bytes otherwise.
//                        A version is Redis's clock and the reach counter when the rows were
//                        rebuilt, so it never comes back with other rows, not after a restart or a
//                        restore either.
// Shared: tessaroo:players (hash device id -> "avt|name", the device's name and avatar),
// tessaroo:seq (the reach counter) and tessaroo:boards (the set of board ids).
//
// A row carries its name, so a report reads no other key to show the rows around the player. A report
// whose name or avatar differs from the device's rewrites the device's row on each of its boards in
// the same script (the only time a script reaches keys it was not given: one Redis allows it; on a
// cluster the rename would go board by board). A rewritten row keeps its REACH and so its place.
//
// KEYS for Keep and Submit: rows, bests, players, seq, boards, leaders.

enum class Script { Keep, Submit, Remove };
inline constexpr std::size_t kScriptCount = 3;

inline constexpr std::size_t kReachDigits = 16;

inline const std::string kKeepFunction = "local TOP = " + std::to_string(kTopCount) + R"lua(
local REACH = 16
-- A member's device id, best and "avt|name".
local function split(member)
  local bar = string.find(member, '|', REACH + 1, true)
  local second = string.find(member, '|', bar + 1, true)
  return string.sub(member, REACH + 1, bar - 1), tonumber(string.sub(member, bar + 1, second - 1)),
         string.sub(member, second + 1)
end
-- The device's row on the board whose rows and bests keys are given, written with `player` (its place
-- is kept); the top rows go if it was among them.
local function rename_on(rows, bests, top, ime, player)
  local member = redis.call('HGET', bests, ime)
  if not member then return end
  local _, best, stored = split(member)
  if stored == player then return end
  local rank = redis.call('ZRANK', rows, member)
  if rank and rank < TOP then redis.call('DEL', top) end
  local renamed = string.sub(member, 1, REACH) .. ime .. '|' .. best .. '|' .. player
  redis.call('ZREM', rows, member)
  redis.call('ZADD', rows, -best, renamed)
  redis.call('HSET', bests, ime, renamed)
end
local function rename_everywhere(ime, player)
  redis.call('HSET', KEYS[3], ime, player)
  for _, id in ipairs(redis.call('SMEMBERS', KEYS[5])) do
    local board = 'tessaroo:{' .. id .. '}:'
    rename_on(board .. 'rows', board .. 'bests', board .. 'leaders', ime, player)
  end
end
-- Keeps `score` if it beats the device's best (a lower one never lowers it) and the device's name and
-- avatar `player` ("avt|name"). Returns the device's member, best, whether the best changed, and its
-- rank when it did.
local function keep(ime, score, player, boardId)
  local member = redis.call('HGET', KEYS[2], ime)
  if member then
    local _, best, stored = split(member)
    if stored ~= player then
      rename_everywhere(ime, player)
      member = redis.call('HGET', KEYS[2], ime)
    end
    if score <= best then return member, best, false end
    redis.call('ZREM', KEYS[1], member)
  else
    local previous = redis.call('HGET', KEYS[3], ime)
    if previous ~= player then
      if previous then rename_everywhere(ime, player) else redis.call('HSET', KEYS[3], ime, player) end
    end
    redis.call('SADD', KEYS[5], boardId)
  end
  local fresh = string.format('%016x', redis.call('INCR', KEYS[4])) .. ime .. '|' .. score .. '|' .. player
  redis.call('ZADD', KEYS[1], -score, fresh)
  redis.call('HSET', KEYS[2], ime, fresh)
  -- A best only rises: if it was among the top rows, it still is, and they have changed.
  local rank = redis.call('ZRANK', KEYS[1], fresh)
  if rank < TOP then redis.call('DEL', KEYS[6]) end
  return fresh, score, true, rank
end
)lua";

// ARGV: ime, score, "avt|name", board id. Returns 1 when the score became the best.
inline const std::string kKeepScript = kKeepFunction + R"lua(
local _, _, changed = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
if changed then return 1 end
return 0
)lua";

// ARGV: ime, score, "avt|name", board id, around, the version of the top rows the caller holds ("" for
// none). Returns {best, position, position of the first around row, the top rows' version, the packed
// top rows (false when the caller holds that version), the around rows' members}.
inline const std::string kSubmitScript = kKeepFunction + R"lua(
local member, best, _, rank = keep(ARGV[1], tonumber(ARGV[2]), ARGV[3], ARGV[4])
if not rank then rank = redis.call('ZRANK', KEYS[1], member) end
local version = redis.call('HGET', KEYS[6], 'v')
local top = false
if version and version ~= ARGV[6] then top = redis.call('HGET', KEYS[6], 'rows') end
if not version or (version ~= ARGV[6] and not top) then
  local lines = {}
  for _, row in ipairs(redis.call('ZRANGE', KEYS[1], 0, TOP - 1)) do
    local ime, rowBest, player = split(row)
    lines[#lines + 1] = ime .. '\t' .. rowBest .. '\t' .. player
  end
  top = table.concat(lines, '\n') .. '\n'
  local now = redis.call('TIME')
  version = now[1] .. '.' .. now[2] .. '.' .. (redis.call('GET', KEYS[4]) or '0')
  redis.call('HSET', KEYS[6], 'v', version, 'rows', top)
end
local around = tonumber(ARGV[5])
local first = math.max(0, rank - around)
return {best, rank + 1, first + 1, version, top, redis.call('ZRANGE', KEYS[1], first, rank + around)}
)lua";

// KEYS: rows, bests, boards, leaders. ARGV: ime, board id. Returns 1 when the device was on the board.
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

inline const std::array<const std::string*, kScriptCount> kScripts = {&kKeepScript, &kSubmitScript, &kRemoveScript};

}  // namespace tess::scores::redis
