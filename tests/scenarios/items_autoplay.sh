#!/usr/bin/env bash
# The timed and the bomb mode played by the built-in player until the game ends (time-out, a bomb, a
# jam or the continuation offer): the clock starts at 120 and runs down in the timed mode, the bomb
# mode has no time bonuses, and the dump carries the item lists.
set -euo pipefail
bin="$1"
for mode in 9 11; do
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cat > "$dir/play.json" <<JSON
{ "seed": 7, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_time", "value": true}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_boomb", "value": true}},
  {"load": "GamePlay", "mode": $mode},
  {"wait": 3},
  {"dump": "$dir/start.json"},
  {"autoplay": {"turns": 400, "player": "greedy"}},
  {"wait": 130},
  {"dump": "$dir/end.json"}
] }
JSON
"$bin" --headless --script "$dir/play.json" --data-dir "$dir/data" > "$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; exit 1; }

python3 - "$dir/start.json" "$dir/end.json" "$mode" <<'PY'
import json, sys
start, end, mode = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), int(sys.argv[3])
def fail(msg):
    print(msg); sys.exit(1)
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
rm -rf "$dir"
done
echo "ok"
