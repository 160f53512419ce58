#!/usr/bin/env bash
# A saved 8x8 game with rows 0 and 1 full but for a 2x2 hole; dragging the square from slot 0 into the
# hole clears both rows: 4 points for the tiles and 216 for two lines, the drop, erase and praise sounds,
# and an empty bottom of the board. A bad drag value stops the script with status 2.
source "$(dirname "$0")/lib/scenario.sh" "$@"

# Saved game: rows 0 and 1 filled except columns 3 and 4; one extra tile at (2, 3) that must stay.
game="$(python3 - <<'PY'
import json
cells = [{"i": i, "j": j, "idSprite": 2, "status": 1, "count": 0, "addTime": 0}
         for i in (0, 1) for j in range(8) if j not in (3, 4)]
cells.append({"i": 2, "j": 3, "idSprite": 5, "status": 1, "count": 0, "addTime": 0})
blocks = [{"id": 6, "idPosInBot": 0, "idTypeJewel": 1},
          {"id": 0, "idPosInBot": 1, "idTypeJewel": 3},
          {"id": 0, "idPosInBot": 2, "idTypeJewel": 4}]
print(json.dumps(json.dumps({"score": 100, "countStep": 0, "countTimeLeft": 0.0, "cells": cells, "blocks": blocks})))
PY
)"

cat > drag.json <<JSON
{ "seed": 3, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "MapData0808", "value": $game}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"dump": "before.json"},
  {"drag": {"slot": 0, "to": [0, 3]}},
  {"wait": 1.5},
  {"dump": "after.json"}
] }
JSON
run_scenario drag.json --data-dir data

python3 - before.json after.json <<'PY'
import json, sys
before = json.load(open(sys.argv[1]))
after = json.load(open(sys.argv[2]))
from dumpcheck import fail
m0, m1 = before["manager"], after["manager"]
if m0 is None or m1 is None: fail("no manager in the dump")
if m0["score"] != 100: fail("saved score not restored: %s" % m0["score"])
if [t["id"] for t in m0["tray"]] != [6, 0, 0]: fail("saved tray not restored: %s" % m0["tray"])
square = m0["tray"][0]
if square["matrixLocal"] != [{"x": 0, "y": 0}, {"x": 0, "y": 1}, {"x": 1, "y": 0}, {"x": 1, "y": 1}]:
    fail("square's shape: %s" % square["matrixLocal"])
if abs(square["position"][0] + 2.2) > 1e-4 or abs(square["position"][1] + 4.04) > 1e-4:
    fail("slot 0 piece not resting in its slot: %s" % square["position"])
if m1["score"] != 100 + 4 + 216: fail("score after the drop: %s" % m1["score"])
if [t["idPosInBot"] for t in m1["tray"]] != [1, 2]: fail("tray after the drop: %s" % m1["tray"])
cells = after["cells"]
if len(cells) != 64 or [(c["i"], c["j"]) for c in cells[:3]] != [(0, 0), (0, 1), (0, 2)]:
    fail("cells not listed rows first")
filled = sorted((c["i"], c["j"]) for c in cells if c["status"] != 0)
if filled != [(2, 3)]: fail("board after the clear: %s" % filled)
names = [s["name"] for s in after["sounds"]]
for want in ("move", "erase", "sound_good"):
    if want not in names: fail("sound %s missing: %s" % (want, names))
if names.index("move") > names.index("erase"): fail("erase before the drop sound: %s" % names)
print("two lines ok")
PY

# A drag with a slot outside the tray is a bad script.
cat > bad.json <<'JSON'
{ "steps": [ {"load": "GamePlay", "mode": 8}, {"wait": 0.1}, {"drag": {"slot": 5, "to": [0, 0]}} ] }
JSON
run_scenario_expecting 2 bad.json --data-dir data2
grep -q "drag" run.log || { echo "error line does not name the step"; cat run.log; exit 1; }
echo "board two lines ok"
