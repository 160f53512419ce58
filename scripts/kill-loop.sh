#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments, N times (default 500), in one data folder, and after
# each kill checks that every store still parses (prefs.json, system-prefs.json and the saved games in
# them), that nothing had to be set aside as unreadable, and that no best score went down.
#   scripts/kill-loop.sh [N] [GAME_BINARY]
# The game runs headless (the runner, on its manual clock, as fast as it can): start-up, then games in
# every mode from the menu, paused to the background now and then so the saved game is written.
set -euo pipefail
source "$(dirname "$0")/common.sh"
kills="${1:-500}"
bin="${2:-$root/build/release/app/tessaroo}"
[ -x "$bin" ] || { echo "kill-loop: no game binary at $bin (bash scripts/play.sh builds it, or give its path)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

python3 - "$work/script.json" <<'PY'
import json, sys
steps = [{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
         {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
         {"wait": 6}]
for game in range(200):
    button = ["Button88", "Button1010", "ButtonTimed", "ButtonBomb"][game % 4]
    steps += [{"load": "Menu"}, {"wait": 2.5}, {"press": "HouseAdClose"}, {"wait": 0.5}, {"press": button},
              {"wait": 2.5}, {"press": "HouseAdClose"}, {"wait": 1.5}, {"press": "TipClose"}, {"wait": 3},
              {"press": "TipClose"}, {"wait": 0.5}, {"autoplay": {"turns": 12, "player": "greedy"}},
              {"app_pause": True}, {"app_pause": False}, {"autoplay": {"turns": 100000, "player": "greedy"}},
              {"press": "SaveMeNoThanks"}, {"wait": 4}]
json.dump({"steps": steps}, open(sys.argv[1], "w"))
PY

check() {
  python3 - "$data" "$work/bests.json" <<'PY'
import json, os, sys
data, bests_file = sys.argv[1], sys.argv[2]
bests = json.load(open(bests_file)) if os.path.exists(bests_file) else {}
problems = []
for name in sorted(os.listdir(data)):
    if ".corrupt-" in name:
        problems.append(f"{name}: a store was set aside as unreadable")
for store in ("prefs.json", "system-prefs.json"):
    path = os.path.join(data, store)
    if not os.path.exists(path):
        continue
    try:
        values = json.load(open(path))
    except ValueError as e:
        problems.append(f"{store} does not parse: {e}")
        continue
    if not isinstance(values, dict):
        problems.append(f"{store} is not an object")
        continue
    for key, value in values.items():
        if key.startswith("MapData") and isinstance(value, str) and value:
            try:
                json.loads(value)
            except ValueError as e:
                problems.append(f"{store}: saved game {key} does not parse: {e}")
        if store == "prefs.json" and key.startswith("BEST") and isinstance(value, int):
            if value < bests.get(key, 0):
                problems.append(f"{key} went down from {bests[key]} to {value}")
            bests[key] = max(value, bests.get(key, 0))
json.dump(bests, open(bests_file, "w"))
if problems:
    print("\n".join(problems))
    sys.exit(1)
PY
}

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for ((k = 1; k <= kills; k++)); do
  "$bin" --headless --script "$work/script.json" --seed "$k" --data-dir "$data" > /dev/null 2>&1 &
  pid=$!
  # Anywhere from start-up to a few seconds of play.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", (r % 2500) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! check; then
    echo "kill-loop: after kill $k of $kills the stores are damaged (data kept in $work.kept)"
    cp -r "$work" "$work.kept"
    exit 1
  fi
done
echo "kill-loop: $kills kills, every store parsed, no best went down: $(python3 -c "import json,sys; print(json.load(open(sys.argv[1])))" "$work/bests.json" 2>/dev/null || echo '{}')"
