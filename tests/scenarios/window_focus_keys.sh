#!/usr/bin/env bash
# Losing the window's focus during play opens the pause panel (unless the stored setting is off; never
# over a dialog or outside a game), and F11 or Alt+Enter toggles fullscreen in any scene.
source "$(dirname "$0")/lib/scenario.sh" "$@"

cat > script.json <<JSON
{ "seed": 3, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3},
  {"app_focus": false}, {"wait": 1}, {"dump": "lost.json"},
  {"app_focus": true}, {"app_focus": false}, {"wait": 0.5}, {"dump": "again.json"},
  {"press": "SettingResume"}, {"wait": 1}, {"app_focus": true},
  {"set_pref": {"store": "file", "key": "PAUSE_ON_FOCUS_LOSS", "value": false}},
  {"app_focus": false}, {"wait": 1}, {"dump": "off.json"},
  {"app_focus": true},
  {"key": "f11"}, {"dump": "full.json"},
  {"key": "f11"}, {"dump": "windowed.json"},
  {"key": "alt+return"}, {"dump": "alt_full.json"},
  {"key": "alt+return"}, {"dump": "alt_windowed.json"},
  {"set_pref": {"store": "file", "key": "PAUSE_ON_FOCUS_LOSS", "value": true}},
  {"load": "Menu"}, {"wait": 3}, {"app_focus": false}, {"wait": 1}, {"dump": "menu.json"}
] }
JSON
run_scenario script.json --data-dir data --settings none.json

python3 - <<'PY'
import json, sys
d = lambda name: json.load(open(name + ".json"))
def check(cond, msg):
    if not cond:
        print("FAIL:", msg); sys.exit(1)
lost = d("lost")
check(lost["dialogs"] == ["Setting"], "focus lost in play: dialogs %s" % lost["dialogs"])
check(lost["Data"]["isPauseGame"] and lost["Data"]["idPopup"] == 1, "the game is not paused: %s" % lost["Data"])
check(d("again")["dialogs"] == ["Setting"], "a second focus loss over the panel: %s" % d("again")["dialogs"])
off = d("off")
check(off["dialogs"] == [] and not off["Data"]["isPauseGame"], "setting off, still paused: %s" % off["dialogs"])
check(d("full")["platform"]["fullscreen"] is True, "f11 did not enter fullscreen")
check(d("windowed")["platform"]["fullscreen"] is False, "f11 did not leave fullscreen")
check(d("alt_full")["platform"]["fullscreen"] is True, "alt+return did not enter fullscreen")
check(d("alt_windowed")["platform"]["fullscreen"] is False, "alt+return did not leave fullscreen")
check(d("menu")["dialogs"] == [], "the menu opened a panel on focus loss: %s" % d("menu")["dialogs"])
PY
echo "window focus and keys ok"
