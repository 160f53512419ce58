#!/usr/bin/env bash
# The leaderboard end to end against a real score server on loopback: opened from the menu it shows the
# server's rows (odd names arrive unchanged) and the player's position; a higher server best is
# adopted; renaming keeps to the 3- and 24-character rules and the new name reaches the server; the back
# key closes every layer and gives the dialog state back (menu, settings panel, game-over dialog); with
# the server stopped the connection notice shows.
source "$(dirname "$0")/lib/scenario.sh" "$@"
source "$lib/score_server.sh"
start_score_server

# Other players, and this device (a fixed installation id) already at 5000 on the server.
me_id="0123456789abcdef0123456789abcdef"
python3 - "$lib" "$base" "$me_id" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import score_server
base, me = sys.argv[2], sys.argv[3]
players = [("p%02d" % i, "Player %d" % i, 1000 + 100 * i) for i in range(1, 11)]
players += [("odd1", "Zoë & Co", 7000), ("odd2", "a=b#c+d %41", 6500), ("odd3", "李小龍", 3000), (me, "Ada", 5000)]
for ime, name, score in players:
    score_server.submit(base, ime, name, score)
PY
printf '{"leaderboardServer": "%s", "adNetwork": "none"}\n' "$base" > settings.json

# Startup: consent given, a name, and a classic best below the server's (the menu's board is the
# classic one before any game).
prelude='{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
 {"set_pref": {"store": "system", "key": "Name", "value": "Ada"}},
 {"set_pref": {"store": "system", "key": "installation_id", "value": "'"$me_id"'"}},
 {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},'

cat > online.json <<JSON
{"seed": 3, "steps": [ $prelude
 {"set_pref": {"store": "file", "key": "BEST0808", "value": 4200}},
 {"wait": 8}, {"dump": "menu.json"},
 {"press": "ButtonRank"}, {"leaderboard_wait": 10}, {"wait": 0.6}, {"dump": "board.json"},
 {"press": "RenameButton"}, {"wait": 0.1}, {"dump": "rename_open.json"},
 {"press": "InputField"},
 {"key": "backspace"}, {"key": "backspace"}, {"key": "backspace"}, {"text": "Bo"}, {"dump": "rename_two.json"},
 {"press": "OkRename"}, {"wait": 0.1}, {"dump": "rename_two_ok.json"},
 {"text": "b"}, {"dump": "rename_three.json"},
 {"text": "0123456789012345678901234567890"}, {"dump": "rename_long.json"},
 {"key": "backspace"}, {"text": "\u0007"}, {"dump": "rename_control.json"},
 {"key": "backspace"}, {"key": "backspace"}, {"dump": "rename_control_gone.json"}
JSON
# Clear the field (24 characters at most), then the final name.
for _ in $(seq 26); do printf ',{"key": "backspace"}' >> online.json; done
cat >> online.json <<'JSON'
 ,{"text": "Bob & Zoë=1"}, {"dump": "rename_final.json"},
 {"press": "OkRename"}, {"leaderboard_wait": 10}, {"wait": 0.6}, {"dump": "renamed.json"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "closed.json"},
 {"press": "ButtonRank"}, {"leaderboard_wait": 10}, {"wait": 0.6},
 {"press": "RenameButton"}, {"wait": 0.1}, {"key": "escape"}, {"wait": 0.1}, {"dump": "rename_back.json"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "rename_back_closed.json"},
 {"press": "ButtonSetting"}, {"wait": 0.6}, {"press": "SettingRank"}, {"leaderboard_wait": 10}, {"wait": 0.6},
 {"dump": "over_settings.json"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "back_to_settings.json"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "settings_closed.json"}
]}
JSON
run_scenario online.json --data-dir data --settings settings.json

check_prelude='L = d["leaderboard"]
names = [r["name"] for r in (L or {}).get("rows", [])]
scores = [r["score"] for r in (L or {}).get("rows", [])]'
check_show="leaderboard webRequests"

check menu.json 'd["scene"] == "Menu" and d["dialogs"] == [] and not L["open"]' "the menu comes up with the board closed"
check board.json 'd["dialogs"] == ["LeaderBoard"] and D["idPopup"] == 3 and L["frame"] and not L["loading"] and not L["notice"]' "the rank button opens the board"
check board.json 'names == ["Zoë & Co", "a=b#c+d %41", "Ada", "李小龍", "Player 10", "Player 9", "Player 8", "Player 7", "Player 6"]' "the rows are the server's top, odd names unchanged"
check board.json 'scores == ["7000", "6500", "5000", "3000", "2000", "1900", "1800", "1700", "1600"]' "each row shows its score"
check board.json 'L["me"] == dict(L["me"], position="#3", name="Ada", score="5000")' "the player's row shows the position, the name and the server's best"
check board.json 'any(w["status"] == 200 and "name_game=GemTiles2DTarsel" in w["url"] and "score=4200" in w["url"] and "player_name=Ada" in w["url"] for w in d["webRequests"])' "the request reported the classic best the menu's board shows"
check board.json 'd["prefs"]["file"]["BEST0808"] == 5000 and "BEST" not in d["prefs"]["file"]' "the server's higher best is adopted and stored under the classic key"
# Layout: every row on the panel, the panel on the 720x1280 screen, rows one under the other.
check board.json 'all(0 <= b[0] and b[0] + b[2] <= 720 and 0 <= b[1] and b[1] + b[3] <= 1280 for b in [L["frameBox"]] + [r["box"] for r in L["rows"]] + [L["me"]["box"]])' "the panel and its rows are on screen"
check board.json 'all(fb[0] <= b[0] and b[0] + b[2] <= fb[0] + fb[2] and fb[1] <= b[1] and b[1] + b[3] <= fb[1] + fb[3] for fb in [L["frameBox"]] for b in [r["box"] for r in L["rows"]] + [L["me"]["box"]])' "the rows are inside the panel"
check board.json 'all(a["box"][1] + a["box"][3] <= b["box"][1] for a, b in zip(L["rows"] + [], L["rows"][1:] + [L["me"]]))' "the rows do not overlap and the player's row is last"

check rename_open.json 'd["dialogs"] == ["LeaderBoard", "LeaderBoardRename"] and D["idPopup"] == 5 and L["rename"]["text"] == "Ada" and not L["renameButton"]' "the rename button opens the field with the current name"
check rename_two.json 'L["rename"]["text"] == "Bo" and not L["rename"]["confirmable"]' "two characters cannot be confirmed"
check rename_two_ok.json 'D["idPopup"] == 5 and L["rename"]["open"] and d["prefs"]["system"]["Name"] == "Ada"' "pressing OK on two characters does nothing"
check rename_three.json 'L["rename"]["text"] == "Bob" and L["rename"]["confirmable"]' "three characters can be confirmed"
check rename_long.json 'len(L["rename"]["text"]) == 24 and L["rename"]["text"].startswith("Bob0123") and L["rename"]["confirmable"]' "the field stops at 24 characters"
check rename_control.json 'L["rename"]["text"] == "Bob01234567890123456789"' "a typed control character never reaches the name"
check rename_control_gone.json 'L["rename"]["confirmable"] and L["rename"]["text"] == "Bob012345678901234567"' "backspace takes the last characters off"
check rename_final.json 'L["rename"]["text"] == "Bob & Zoë=1" and L["rename"]["confirmable"]' "the final name is typed"
check renamed.json 'D["idPopup"] == 3 and d["dialogs"] == ["LeaderBoard"] and not L["rename"]["open"] and L["renameButton"]' "OK closes the field and shows the board again"
check renamed.json 'd["prefs"]["system"]["Name"] == "Bob & Zoë=1" and D["namePlayer"] == "Bob & Zoë=1"' "the new name is stored"
check renamed.json 'L["me"]["name"] == "Bob & Zoë=1" and "Bob & Zoë=1" in names and "Ada" not in names' "the new name shows in the player's row and came back from the server"
check closed.json 'd["dialogs"] == [] and D["idPopup"] == 0 and not L["open"] and not L["shadow"]' "the back key closes the board and restores the menu's state"
check rename_back.json 'D["idPopup"] == 3 and d["dialogs"] == ["LeaderBoard"] and L["renameButton"] and d["prefs"]["system"]["Name"] == "Bob & Zoë=1"' "the back key closes the rename field, the name unchanged"
check rename_back_closed.json 'd["dialogs"] == [] and D["idPopup"] == 0' "a second back key closes the board"
check over_settings.json 'd["dialogs"] == ["Setting", "LeaderBoard"] and D["idPopup"] == 3 and L["idPopupPre"] == 1' "the settings panel's rank button opens the board over the panel"
check back_to_settings.json 'd["dialogs"] == ["Setting"] and D["idPopup"] == 1' "closing the board uncovers the settings panel"
check settings_closed.json 'd["dialogs"] == [] and D["idPopup"] == 0 and d["scene"] == "Menu"' "and the back key then closes the panel"

# The server is gone: the notice, nothing stored; the notice over the game-over dialog gives it back.
stop_server
cat > offline.json <<JSON
{"seed": 4, "steps": [ $prelude
 {"set_pref": {"store": "file", "key": "BEST0808", "value": 999999}},
 {"wait": 8},
 {"press": "ButtonRank"}, {"leaderboard_wait": 10}, {"wait": 0.6}, {"dump": "offline.json.out"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "offline_closed.json"},
 {"press": "Button88"}, {"wait": 6}, {"autoplay": {"turns": 400, "player": "greedy"}}, {"wait": 6.5}, {"dump": "over.json"},
 {"press": "GameOverRank"}, {"leaderboard_wait": 10}, {"wait": 0.6}, {"dump": "over_noti.json"},
 {"key": "escape"}, {"wait": 0.6}, {"dump": "over_again.json"}
]}
JSON
run_scenario offline.json --data-dir data --settings settings.json
check offline.json.out 'd["dialogs"] == ["LeaderBoardNoti"] and D["idPopup"] == 4 and L["notice"] and not L["loading"]' "without a server the notice shows"
check offline.json.out 'all(w["status"] != 200 for w in d["webRequests"]) and len(d["webRequests"]) >= 1' "the request failed"
check offline.json.out 'd["prefs"]["file"]["BEST0808"] == 999999 and "BEST" not in d["prefs"]["file"]' "a failed request stores nothing"
check offline_closed.json 'd["dialogs"] == [] and D["idPopup"] == 0 and not L["shadow"]' "the back key closes the notice and the screen"
check over.json 'd["scene"] == "GamePlay" and D["isGameOver"] and d["dialogs"] == ["GameOver"] and D["idPopup"] == 2' "the game ends on the game-over dialog"
check over_noti.json 'd["dialogs"] == ["GameOver", "LeaderBoardNoti"] and D["idPopup"] == 4' "the game-over rank button shows the notice over the dialog"
check over_again.json 'd["dialogs"] == ["GameOver"] and D["idPopup"] == 2' "the back key gives the game-over dialog back"
echo "leaderboard screen ok"
