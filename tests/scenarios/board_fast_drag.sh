#!/usr/bin/env bash
# Quick hands: a drag whose moves all come during the 0.1 s lift and a flick released before the lift
# has ended both place the piece where the pointer took it; a touch without a move, released, sends the
# piece back to its slot.
source "$(dirname "$0")/lib/scenario.sh" "$@"

# Three single tiles on an empty board; the anchor tile is the piece itself, drawn 2.6 above the finger.
game='"{\"score\": 10, \"countStep\": 0, \"countTimeLeft\": 0.0, \"cells\": [], \"blocks\": [{\"id\": 0, \"idPosInBot\": 0, \"idTypeJewel\": 1}, {\"id\": 0, \"idPosInBot\": 1, \"idTypeJewel\": 2}, {\"id\": 0, \"idPosInBot\": 2, \"idTypeJewel\": 3}]}"'
# Cell (i, j) of the 8x8 board is at x = -2.94 + 0.84 j, y = -2.15 + 0.84 i; the finger goes 2.6 below.
cat > "$dir/quick.json" <<JSON
{ "seed": 4, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "MapData0808", "value": $game}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"down": [-2.2, -4.04]}, {"move": [-1.8, -3.5]}, {"move": [-1.2, -2.9]}, {"move": [-0.42, -2.23]},
  {"wait": 0.3}, {"up": true},
  {"wait": 0.5},
  {"dump": "$dir/fast.json"},
  {"down": [0, -4.04]}, {"move": [1.26, -0.55]}, {"up": true},
  {"wait": 0.5},
  {"dump": "$dir/flick.json"},
  {"down": [2.2, -4.04]}, {"wait": 0.05}, {"up": true},
  {"wait": 0.5},
  {"dump": "$dir/tap.json"}
] }
JSON
run_scenario quick.json --data-dir data

python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
from dumpcheck import fail
def filled(dump): return sorted((c["i"], c["j"]) for c in dump["cells"] if c["status"] != 0)
fast, flick, tap = load("fast"), load("flick"), load("tap")
if filled(fast) != [(3, 3)]: fail("moves during the lift were lost: filled %s" % filled(fast))
if [t["idPosInBot"] for t in fast["manager"]["tray"]] != [1, 2]: fail("tray after the fast drag: %s" % fast["manager"]["tray"])
if filled(flick) != [(3, 3), (5, 5)]: fail("the flick did not land where it was thrown: filled %s" % filled(flick))
if filled(tap) != [(3, 3), (5, 5)]: fail("a touch without a move placed the piece: %s" % filled(tap))
tray = tap["manager"]["tray"]
if [t["idPosInBot"] for t in tray] != [2] or abs(tray[0]["position"][0] - 2.2) > 1e-3 or abs(tray[0]["position"][1] + 4.04) > 1e-3:
    fail("the tapped piece is not back in its slot: %s" % tray)
names = [s["name"] for s in fast["sounds"]] + [s["name"] for s in flick["sounds"]]
if names.count("move") != 2: fail("drop sounds: %s" % names)
if "move_bad" not in [s["name"] for s in tap["sounds"]]: fail("the tap's return is silent: %s" % tap["sounds"])
print("fast drag ok")
PY
