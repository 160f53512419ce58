#!/usr/bin/env bash
# Every live game is recorded as it is played, and its replay, played again headless, ends on the score
# and the board the game ended on: in each mode (classic, big, timed, bomb, the daily challenge), with
# the continuation declined or watched, a timed game whose clock runs out, and a game killed halfway
# and finished after the next start (its record goes on from the saved game).
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, TIP_BOMB, TIP_TIME, pref, write

# With the house network a rewarded video is ready, so a jam offers the continuation.
start = READY + [pref(TIP_TIME, True), pref(TIP_BOMB, True), {"wait": 4}]
to_end = [{"autoplay": {"turns": 100000, "player": "greedy"}}, {"wait": 1}]
decline = [{"press": "SaveMeNoThanks"}, {"wait": 4}]
watch = [{"press": "SaveMeOK"}, {"wait": 8}] + to_end
games = {"classic": 8, "big": 10, "timed": 9, "bomb": 11, "daily": "daily"}
for name, mode in games.items():
    load = {"load": "GamePlay", "mode": mode}
    if mode == "daily":
        load["date"] = "2026-12-20"
    answer = watch if name in ("classic", "daily") else []
    write(name, start + [load, {"wait": 3}] + to_end + answer + decline + [{"dump": name + ".json"}], 5)
# The clock runs out with the board far from full.
write("timeout", start + [{"load": "GamePlay", "mode": 9}, {"wait": 3}, {"autoplay": {"turns": 6, "player": "greedy"}}, {"wait": 130}]
      + decline + [{"dump": "timeout.json"}], 3)
# Killed (the run ends without a pause) after ten moves, then finished after the next start.
write("killed", start + [{"load": "GamePlay", "mode": 8}, {"wait": 3}, {"autoplay": {"turns": 10, "player": "greedy"}}, {"wait": 1.5},
                         {"dump": "killed_mid.json"}], 3)
write("resumed", [{"load": "GamePlay", "mode": 8}, {"wait": 3}, {"dump": "resumed_start.json"}] + to_end + decline
      + [{"dump": "resumed.json"}], 4)
PY

for game in classic big timed bomb daily timeout; do
    run_scenario "$game.json" --data-dir "data_$game" --settings house.json
done
run_scenario killed.json --data-dir data_resumed --settings house.json
run_scenario resumed.json --data-dir data_resumed --settings house.json

# One run plays every game's replay again on the rules alone.
python3 - <<'PY'
import glob, json, os
steps = []
for game in ["classic", "big", "timed", "bomb", "daily", "timeout", "resumed"]:
    files = sorted(glob.glob("data_%s/replays/*.json" % game))
    json.dump(files, open(game + ".files", "w"))
    if files:
        steps += [{"replay": os.path.abspath(files[0])}, {"dump": game + "_replay.json"}]
json.dump({"seed": 1, "steps": steps}, open("replays.json", "w"))
PY
run_scenario replays.json --data-dir replaydata --settings none.json

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
board = lambda cells: sorted((c["i"], c["j"], c["status"], c["IdSprite"]) for c in cells)
for game in ["classic", "big", "timed", "bomb", "daily", "timeout", "resumed"]:
    live = load(game + ".json")
    files = json.load(open(game + ".files"))
    check(live["Data"]["isGameOver"] and "GameOver" in live["dialogs"], "%s: the game was played to its end" % game, live)
    check(not any("disagree" in line or "not recorded" in line for line in live["log"]),
          "%s: the game was recorded from start to end" % game, live)
    check(len(files) == 1, "%s: one replay in the data folder, not %s" % (game, files), live)
    if len(files) != 1:
        continue
    replay = load(game + "_replay.json")["replay"]
    recorded = json.load(open(files[0]))
    check(replay["refused"] is None, "%s: the replay is accepted (%s)" % (game, replay["refused"]))
    check(replay["score"] == live["manager"]["score"] == recorded["end"]["score"],
          "%s: the replay ends on %s, the game on %s" % (game, replay["score"], live["manager"]["score"]))
    check(board(replay["board"]) == board(live["cells"]), "%s: the replay ends on the game's board" % game)
    check(recorded["end"]["state"] == "over", "%s: the record ends as over" % game)
    if game in ("classic", "daily"):
        check((recorded.get("continuation") or {}).get("answer") == "watched", "%s: the watched continuation is in the record" % game)
    elif game not in ("bomb", "timeout"):  # neither a spent bomb nor the clock offers it
        check((recorded.get("continuation") or {}).get("answer") == "declined", "%s: the declined offer is in the record" % game)

daily = load("daily.json")
check(daily["daily"] and daily["daily"]["date"] == "2026-12-20" and daily["daily"]["practice"],
      "the daily game was the day asked for, as practice", daily)
check(json.load(open("daily.files"))[0].split("/")[-1].startswith("daily-"), "the daily replay is named for the daily", daily)
timeout = load("timeout.json")
check(timeout["countTimeLeft"] == 0, "the timed game ended on its clock", timeout)

mid, resumed_start, resumed = load("killed_mid.json"), load("resumed_start.json"), load("resumed.json")
check(resumed_start["manager"]["score"] == mid["manager"]["score"] > 0, "the killed game came back", resumed_start)
moves = len(json.load(open(json.load(open("resumed.files"))[0]))["moves"])
check(moves > 10, "the resumed game's replay holds the moves from before the kill (%d moves)" % moves, resumed)
finish("recorded games replay to their end ok")
PY
