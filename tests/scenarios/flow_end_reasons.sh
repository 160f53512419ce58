#!/usr/bin/env bash
# The dump's gameOverReason: null while a game runs, then "noFit" for a jammed board, "timeUp" when the
# timed mode's clock runs out and "bomb" when a bomb's count reaches zero.
source "$(dirname "$0")/lib/scenario.sh" "$@"

saved() {  # mode-agnostic saved game: cells as "i,j,status,count" words, then the tray's shape ids
    python3 - "$@" <<'PY'
import json, sys
cells, blocks, t = sys.argv[1], sys.argv[2], float(sys.argv[3])
cs = []
for w in cells.split():
    i, j, st, n = map(int, w.split(","))
    cs.append({"i": i, "j": j, "idSprite": (i + j) % 6, "status": st, "count": n, "addTime": 0})
bs = [{"id": int(b), "idPosInBot": k, "idTypeJewel": 2} for k, b in enumerate(blocks.split())]
print(json.dumps(json.dumps({"score": 40, "countStep": 0, "countTimeLeft": t, "cells": cs, "blocks": bs})))
PY
}
# A checkerboard leaves only single holes: the domino, the square and the big square fit nowhere.
jam="$(saved "$(for i in 0 1 2 3 4 5 6 7; do for j in 0 1 2 3 4 5 6 7; do [ $(( (i + j) % 2 )) -eq 0 ] && printf '%s ' "$i,$j,1,0"; done; done)" "1 6 13" 0)"
clock="$(saved "0,0,1,0" "0 0 0" 1)"
bomb="$(saved "7,7,3,1 0,0,1,0" "0 0 0" 0)"

run() {  # name mode key game steps...
    local name="$1" mode="$2" key="$3" game="$4" steps="$5"
    cat > "$dir/$name.json" <<JSON
{ "seed": 2, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_time", "value": true}},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tip_boomb", "value": true}},
  {"set_pref": {"store": "file", "key": "$key", "value": $game}},
  {"load": "GamePlay", "mode": $mode},
  {"wait": 1.0}, {"dump": "$dir/${name}_running.json"},
  $steps,
  {"wait": 7}, {"dump": "$dir/${name}_over.json"}
] }
JSON
    run_scenario "$name.json" --data-dir "data_$name" --settings none.json
}
run nofit 8 MapData0808 "$jam" '{"wait": 2}'
run timeup 9 MapData0808R "$clock" '{"wait": 3}'
run bomb 11 MapData0808B "$bomb" '{"wait": 2}, {"drag": {"slot": 0, "to": [3, 3]}}'

python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
def load(n): return json.load(open("%s/%s.json" % (d, n)))
from dumpcheck import fail
for name, want in (("nofit", "noFit"), ("timeup", "timeUp"), ("bomb", "bomb")):
    running, over = load(name + "_running"), load(name + "_over")
    if "gameOverReason" not in running or running["gameOverReason"] is not None:
        fail("%s: reason while the game runs: %r" % (name, running.get("gameOverReason", "missing")))
    if over["gameOverReason"] != want: fail("%s: reason %r, expected %r" % (name, over["gameOverReason"], want))
    if "GameOver" not in over["dialogs"]: fail("%s: no game-over dialog: %s" % (name, over["dialogs"]))
print("end reasons ok")
PY
