#!/usr/bin/env bash
# The timed and the bomb mode played by the built-in player until the game ends (time-out, a bomb, a
# jam or the continuation offer): the clock starts at 120 and runs down in the timed mode, the bomb
# mode has no time bonuses, and the dump carries the item lists.
source "$(dirname "$0")/lib/scenario.sh" "$@"
for mode in 9 11; do
cat > play.json <<JSON
{ "seed": 7, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_time", "value": true}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_boomb", "value": true}},
  {"load": "GamePlay", "mode": $mode},
  {"wait": 3},
  {"dump": "start$mode.json"},
  {"autoplay": {"turns": 400, "player": "greedy"}},
  {"wait": 130},
  {"dump": "end$mode.json"}
] }
JSON
run_scenario play.json --data-dir "data$mode"

python3 - "start$mode.json" "end$mode.json" "$mode" <<'PY'
import json, sys
start, end, mode = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), int(sys.argv[3])
from dumpcheck import fail
if start["Data"]["idTypeGame"] != mode: fail("mode not set: %s" % start["Data"]["idTypeGame"])
for key in ("bombs", "addTimes", "rockets", "countTimeLeft"):
    if key not in end: fail("dump lacks %s" % key)
if mode == 9:
    left = start["countTimeLeft"]
    if left is None or not 118 <= left <= 120: fail("clock at the start: %s" % left)
    if end["countTimeLeft"] is None or end["countTimeLeft"] > left: fail("clock did not run: %s" % end["countTimeLeft"])
if mode == 11 and end["addTimes"]: fail("time bonuses in the bomb mode: %s" % end["addTimes"])
if not end["Data"]["isGameOver"]: fail("the game did not end")
PY
done
echo "ok"
