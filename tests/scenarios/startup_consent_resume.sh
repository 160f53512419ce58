#!/usr/bin/env bash
# From a fresh data folder: the start-up scene asks for consent (no ad request before accept), the
# accept button leads to the menu with its cross-promotion panel and native ad, the start-up app-open
# card over it is closed, a game is played and the app goes away; the next start has no consent panel, reaches the menu and resumes the saved game.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cat > "$dir/first.json" <<JSON
{ "seed": 5, "steps": [
  {"wait": 1.5},
  {"dump": "$dir/consent.json"},
  {"press": "AcceptButton"},
  {"wait": 5.5},
  {"dump": "$dir/menu.json"},
  {"wait": 1},
  {"press": "HouseAdClose"},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"autoplay": {"turns": 4}},
  {"wait": 1},
  {"dump": "$dir/game.json"},
  {"app_pause": true},
  {"dump": "$dir/paused.json"}
] }
JSON
cat > "$dir/second.json" <<JSON
{ "seed": 6, "steps": [
  {"wait": 1.5},
  {"dump": "$dir/second_start.json"},
  {"wait": 4},
  {"dump": "$dir/second_menu.json"},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"dump": "$dir/resumed.json"}
] }
JSON
"$bin" --headless --script "$dir/first.json" --data-dir "$dir/data" > "$dir/out1.txt" 2>&1 || { cat "$dir/out1.txt"; exit 1; }
"$bin" --headless --script "$dir/second.json" --data-dir "$dir/data" > "$dir/out2.txt" 2>&1 || { cat "$dir/out2.txt"; exit 1; }

python3 - "$dir" <<'PY'
import json, sys, os
d = sys.argv[1]
load = lambda name: json.load(open(os.path.join(d, name)))
def check(cond, what, dump=None):
    if not cond:
        print("FAILED:", what)
        if dump is not None: print(json.dumps(dump, indent=1)[:3000])
        sys.exit(1)

consent = load("consent.json")
check(consent["scene"] == "Loading", "first start stays on the loading scene", consent)
check(consent["startup"]["consentPanel"] is True, "consent panel shown on the first start", consent)
check(consent["adRequests"] == [], "no ad request before consent", consent)
check("show_consent_form" not in consent["prefs"]["system"], "consent not stored before accept", consent)

menu = load("menu.json")
check(menu["scene"] == "Menu", "accept leads to the menu", menu)
check(menu["prefs"]["system"].get("show_consent_form") == 1, "consent stored", menu)
ops = [(r["kind"], r["op"]) for r in menu["adRequests"]]
check(("mediation", "init") in ops and ("native", "load") in ops, "ads start after accept", menu)
check(menu["startup"]["cross"]["shown"] is True and menu["startup"]["cross"]["frameCount"] > 1, "cross panel with its clip", menu)
check(menu["startup"]["native"]["shown"] is True, "native ad shown", menu)

game = load("game.json")
check(game["scene"] == "GamePlay" and game["manager"]["score"] > 0, "a game was played", game)
paused = load("paused.json")
saved = paused["prefs"]["file"].get("MapData0808")
check(isinstance(saved, str) and saved, "the game is saved when the app goes away", paused)

second = load("second_start.json")
check(second["scene"] == "Loading" and second["startup"]["consentPanel"] is False, "no consent panel on the next start", second)
second_menu = load("second_menu.json")
check(second_menu["scene"] == "Menu", "the next start reaches the menu", second_menu)
resumed = load("resumed.json")
check(resumed["manager"]["score"] == game["manager"]["score"], "the saved game is resumed", resumed)
print("startup consent resume ok")
PY
