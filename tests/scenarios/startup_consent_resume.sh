#!/usr/bin/env bash
# From a fresh data folder: the start-up scene asks for consent (no ad request before accept), the
# accept button leads to the menu with its cross-promotion panel and native ad, the start-up app-open
# card over it is closed, a game is played and the app goes away; the next start has no consent panel, reaches the menu and resumes the saved game.
source "$(dirname "$0")/lib/scenario.sh" "$@"

cat > first.json <<JSON
{ "seed": 5, "steps": [
  {"wait": 1.5},
  {"dump": "consent.json"},
  {"press": "AcceptButton"},
  {"wait": 5.5},
  {"dump": "menu.json"},
  {"wait": 1},
  {"press": "HouseAdClose"},
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"autoplay": {"turns": 4}},
  {"wait": 1},
  {"dump": "game.json"},
  {"app_pause": true},
  {"dump": "paused.json"}
] }
JSON
cat > second.json <<JSON
{ "seed": 6, "steps": [
  {"wait": 1.5},
  {"dump": "second_start.json"},
  {"wait": 4},
  {"dump": "second_menu.json"},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"dump": "resumed.json"}
] }
JSON
run_scenario first.json --data-dir data
run_scenario second.json --data-dir data

python3 - <<'PY'
import json, sys
load = lambda name: json.load(open(name))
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
