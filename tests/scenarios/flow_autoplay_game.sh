#!/usr/bin/env bash
# A whole game played by the built-in player in modes 8 and 10 ends in the game-over state: the dialog
# is open, the best score is stored and the saved game is gone. The same seed replays the same game.
source "$(dirname "$0")/lib/scenario.sh" "$@"
# No rewarded video is ever ready, so the first jam ends the game.

play() {  # mode, data folder, dump file
  cat > play.json <<JSON
{ "seed": 11, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"load": "GamePlay", "mode": $1},
  {"wait": 3},
  {"autoplay": {"turns": 100000, "player": "greedy"}},
  {"wait": 3.2},
  {"dump": "$3"}
] }
JSON
  run_scenario play.json --data-dir "$2" --settings none.json
}

for mode in 8 10; do
  play "$mode" "data$mode" "end$mode.json"
  play "$mode" "again$mode" "again$mode.json"
  python3 - "$mode" "end$mode.json" "again$mode.json" <<'PY'
import json, sys
import dumpcheck
mode = int(sys.argv[1])
end = json.load(open(sys.argv[2]))
again = json.load(open(sys.argv[3]))
keys = {8: ("BEST0808", "MapData0808"), 10: ("BEST", "MapData")}[mode]
def fail(msg):
    dumpcheck.fail("mode %d: %s" % (mode, msg))
d, m, prefs = end["Data"], end["manager"], end["prefs"]["file"]
if m is None: fail("no game on screen")
if not d["isGameOver"] or not d["isPauseGame"]: fail("the game did not end: %s" % d)
if d["idPopup"] != 2: fail("game-over dialog not open: idPopup %s" % d["idPopup"])
if m["score"] <= 20: fail("suspiciously short game: score %s" % m["score"])
if prefs.get(keys[0]) != m["bestScore"] or m["bestScore"] != m["score"]:
    fail("best not stored: %s vs %s" % (prefs.get(keys[0]), m))
if keys[1] in prefs: fail("saved game left behind after game over")
if m["tray"]: fail("tray not cleared away: %s" % m["tray"])
if again["manager"]["score"] != m["score"]: fail("same seed, different game: %s vs %s" % (again["manager"]["score"], m["score"]))
print("mode %d: game over at %d" % (mode, m["score"]))
PY
done
echo "autoplayed games ok"
