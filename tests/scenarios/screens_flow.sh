#!/usr/bin/env bash
# From the menu into a game and back: settings in the menu (switches stored), a mode press, the pause
# panel by the back key, a game played to its new best, both end dialogs closed by the back key (a new game), home from the pause
# panel, quitting by the back key in the menu; then the timed mode's tip, shown on the first visit only.
source "$(dirname "$0")/lib/scenario.sh" "$@"
# No ad is ever ready, so nothing covers the screens.

cat > flow.json <<'JSON'
{"seed": 5, "steps": [
 {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
 {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
 {"wait": 1.0}, {"dump": "loading.json"},
 {"wait": 6.0}, {"dump": "menu.json"},
 {"press": "ButtonSetting"}, {"wait": 0.5}, {"dump": "menu_settings.json"},
 {"press": "SettingSound"}, {"press": "SettingMusic"}, {"dump": "switched.json"},
 {"press": "SettingResume"}, {"wait": 0.5}, {"dump": "menu_again.json"},
 {"wait": 1.0}, {"press": "Button88"}, {"wait": 6}, {"dump": "game.json"},
 {"key": "escape"}, {"wait": 0.5}, {"dump": "paused.json"},
 {"press": "SettingResume"}, {"wait": 0.5}, {"dump": "resumed.json"},
 {"autoplay": {"turns": 400, "player": "greedy"}}, {"wait": 6.5}, {"dump": "over.json"},
 {"key": "escape"}, {"wait": 1}, {"dump": "best_closed.json"},
 {"key": "escape"}, {"wait": 3}, {"dump": "replayed.json"},
 {"key": "escape"}, {"wait": 0.5}, {"press": "SettingHome"}, {"wait": 1.5}, {"dump": "home.json"},
 {"wait": 2}, {"key": "escape"}, {"wait": 0.5}, {"dump": "quit.json"}
]}
JSON
run_scenario flow.json --data-dir data --settings none.json

check loading.json 'd["scene"] == "Loading"' "the game starts in the start-up scene"
check menu.json 'd["scene"] == "Menu" and d["dialogs"] == []' "the menu follows"
check menu_settings.json 'd["dialogs"] == ["Setting"] and D["idPopup"] == 1' "the settings button opens the panel"
check switched.json 'D["isSound"] == 0 and D["isMusic"] == 0' "both switches are off"
check switched.json 'd["prefs"]["file"]["BlockTarselblock3d_key_sound"] == 0 and d["prefs"]["file"]["BlockTarselblock3d_key_music"] == 0' "both switches are stored"
check menu_again.json 'd["dialogs"] == [] and D["idPopup"] == 0 and d["scene"] == "Menu"' "resume closes the panel"
check game.json 'd["scene"] == "GamePlay" and D["idTypeGame"] == 8 and len(d["manager"]["tray"]) == 3' "the 8x8 button opens a game"
check paused.json 'd["dialogs"] == ["Setting"] and D["idPopup"] == 1 and D["isPauseGame"]' "the back key pauses"
check resumed.json 'd["dialogs"] == [] and D["idPopup"] == 0 and not D["isPauseGame"]' "resume goes on playing"
check over.json 'D["isGameOver"] and d["dialogs"] == ["GameOver", "HighScore"] and D["idPopup"] == 10' "the first game ends on a new best"
check best_closed.json 'd["dialogs"] == ["GameOver"] and D["idPopup"] == 2' "the back key closes the new best, uncovering the game-over dialog"
check replayed.json 'd["dialogs"] == [] and not D["isGameOver"] and D["idPopup"] == 0 and d["manager"]["score"] == 0' "the back key on the game-over dialog starts a new game"
check home.json 'd["scene"] == "Menu" and D["isSound"] == 0' "home from the pause panel, settings kept"
grep -q "the game asked to quit" run.log || check quit.json 'any("quit" in l for l in d["log"])' "the back key in the menu quits"

# The timed mode's tip: shown on the first timed game, closed by the back key, never again.
cat > tip.json <<'JSON'
{"seed": 6, "steps": [
 {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
 {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
 {"wait": 7.5}, {"press": "ButtonTimed"}, {"wait": 6}, {"dump": "tip_first.json"},
 {"key": "escape"}, {"wait": 0.5}, {"dump": "tip_closed.json"}
]}
JSON
cat > tip2.json <<'JSON'
{"seed": 6, "steps": [
 {"wait": 7.5}, {"press": "ButtonTimed"}, {"wait": 6}, {"dump": "tip_second.json"}
]}
JSON
run_scenario tip.json --data-dir tipdata --settings none.json
run_scenario tip2.json --data-dir tipdata --settings none.json
check tip_first.json 'd["dialogs"] == ["TipController"] and D["idPopup"] == 11 and D["idTypeGame"] == 9' "the first timed game shows its tip"
check tip_first.json 'd["prefs"]["file"]["BlockTarselblock_tip_time"] is True' "the tip is stored as shown"
check tip_closed.json 'd["dialogs"] == [] and D["idPopup"] == 0' "the back key closes the tip"
check tip_second.json 'd["dialogs"] == [] and D["idTypeGame"] == 9 and D["isTipTime"]' "after a restart of the app the tip stays away"
echo "screens flow ok"
