#!/usr/bin/env bash
# Quitting mid-game (the application goes to the background, the process ends) and starting again
# brings back the same board, tray and score.
source "$(dirname "$0")/lib/scenario.sh" "$@"

cat > first.json <<JSON
{ "seed": 5, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"autoplay": {"turns": 7}},
  {"wait": 1.5},
  {"dump": "left.json"},
  {"app_pause": true}
] }
JSON
cat > second.json <<JSON
{ "seed": 6, "steps": [
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"dump": "back.json"}
] }
JSON
for script in first second; do
  run_scenario "$script.json" --data-dir data --settings none.json
done

python3 - left.json back.json <<'PY'
import json, sys
left = json.load(open(sys.argv[1]))
back = json.load(open(sys.argv[2]))
from dumpcheck import fail
a, b = left["manager"], back["manager"]
if a is None or b is None: fail("no game on screen")
if left["Data"]["isGameOver"]: fail("the first game ended before it was left; pick fewer turns")
if a["score"] <= 0: fail("nothing was played")
if b["score"] != a["score"]: fail("score %s came back as %s" % (a["score"], b["score"]))
tray = lambda m: [(t["id"], t["idPosInBot"], t["idSprite"]) for t in m["tray"]]
if tray(a) != tray(b): fail("tray %s came back as %s" % (tray(a), tray(b)))
cells = lambda d: sorted((c["i"], c["j"], c["IdSprite"]) for c in d["cells"] if c["status"] != 0)
if not cells(left): fail("the board was empty when left")
if cells(left) != cells(back): fail("board %s came back as %s" % (cells(left), cells(back)))
print("resumed score %d, %d cells, %d pieces" % (b["score"], len(cells(back)), len(b["tray"])))
PY
echo "resume ok"
