#!/usr/bin/env bash
# Menus and dialogs by the keyboard alone, then by the controller alone: from the first start's consent
# panel through the menu, its settings and the leaderboard's notice, into a game, its pause panel, the
# continuation offer, the new best and the end dialog, home and the timed mode's tip. After each key the
# dump's focus is checked against a table: where each screen starts, the order Tab and Shift+Tab go,
# where the arrows lead, and that the focus comes back where it was when a dialog closes. A game is
# played by the built-in player (keys_play_game.sh plays one by keys); its touches hide the ring, so the next
# key only shows it again.
source "$(dirname "$0")/lib/scenario.sh" "$@"
# No interstitial or app-open ad covers the screens; a rewarded video is always ready (the offer shows);
# nothing answers for the leaderboard (its notice shows).
cat > settings.json <<'JSON'
{"adNetwork": "scripted", "leaderboardServer": "http://127.0.0.1:9",
 "scriptedAds": {"interstitialReady": false, "appOpenReady": false, "rewardReady": true}}
JSON

# Each row: the steps, then the focus and the dialogs the dump after them must show (None: none).
cat > plan.py <<'PY'
import json, sys
from keyplan import keys as k, pads as p, wait

SETTINGS = ["Setting"]
keys = [
    (wait(1.5) + k("tab"), "AcceptButton", []),  # the first key shows the ring where the focus starts
    (k("tab"), "PolicyButton", []),
    (k("tab"), "AcceptButton", []),              # round the end
    (k("shift+tab"), "PolicyButton", []),
    (k("up"), "AcceptButton", []),
    (k("up"), "AcceptButton", []),               # the edge
    (k("down"), "PolicyButton", []),
    (k("w"), "AcceptButton", []),
    (k("return") + wait(7), "Button88", []),     # consent given; the menu's first stop is the classic game
    (k("tab"), "Button1010", []),
    (k("tab"), "ButtonBomb", []),
    (k("tab"), "ButtonTimed", []),
    (k("tab"), "ButtonDaily", []),
    (k("tab"), "ButtonRank", []),
    (k("shift+tab", "shift+tab"), "ButtonTimed", []),
    (k("left"), "ButtonBomb", []),
    (k("up"), "Button88", []),
    (k("right"), "Button1010", []),
    (k("down", "down"), "ButtonDaily", []),
    (k("down"), "ButtonRate", []),
    (k("right", "right"), "ButtonSetting", []),
    (k("space") + wait(0.6), "SettingClose", SETTINGS),   # the menu's settings: its close first
    (k("tab"), "SettingSound", SETTINGS),
    (k("tab"), "SettingMusic", SETTINGS),
    (k("shift+tab", "shift+tab"), "SettingClose", SETTINGS),
    (k("shift+tab"), "SettingExit", SETTINGS),
    (k("up"), "SettingStats", SETTINGS),
    (k("up"), "SettingResume", SETTINGS),
    (k("escape") + wait(0.6), "ButtonSetting", []),       # closed: back where it was
    (k("left", "left", "left"), "ButtonStats", []),
    (k("return") + wait(0.6), "StatsClose", ["Statistics"]),  # the statistics: its close first
    (k("tab"), "StatsTabClassic", ["Statistics"]),
    (k("right"), "StatsTabBig", ["Statistics"]),
    (k("escape") + wait(0.6), "ButtonStats", []),
    (k("left"), "ButtonRank", []),
    (k("return") + [{"leaderboard_wait": 3}] + wait(0.6), "Close", ["LeaderBoardNoti"]),
    (k("tab"), "Close", ["LeaderBoardNoti"]),             # the notice's close is all there is
    (k("return") + wait(0.6), "ButtonRank", []),
    (k("up", "up", "up") + k("return") + wait(6), None, []),  # a game: no buttons while playing
    (k("escape") + wait(0.6), "SettingResume", SETTINGS), # paused: resume first
    (k("tab"), "SettingRestart", SETTINGS),
    (k("tab"), "SettingHome", SETTINGS),
    (k("tab"), "SettingClose", SETTINGS),
    (k("tab"), "SettingSound", SETTINGS),
    (k("escape") + wait(0.6), None, []),
    ([{"autoplay": {"turns": 400, "player": "greedy"}}] + wait(2) + k("tab"), "SaveMeOK", ["SaveMe"]),
    (k("down"), "SaveMeNoThanks", ["SaveMe"]),
    (k("up"), "SaveMeOK", ["SaveMe"]),
    (k("tab"), "SaveMeNoThanks", ["SaveMe"]),
    (k("return") + wait(10), "HighScoreClose", ["GameOver", "HighScore"]),  # a new best over the end
    (k("tab"), "HighScoreShare", ["GameOver", "HighScore"]),
    (k("tab"), "HighScoreClose", ["GameOver", "HighScore"]),
    (k("return") + wait(1), "GameOverReplay", ["GameOver"]),
    (k("tab"), "GameOverHome", ["GameOver"]),
    (k("tab"), "GameOverWatch", ["GameOver"]),            # the game just played has its replay
    (k("tab"), "GameOverExport", ["GameOver"]),
    (k("tab"), "GameOverRank", ["GameOver"]),
    (k("tab"), "GameOverShare", ["GameOver"]),
    (k("tab"), "GameOverRate", ["GameOver"]),
    (k("tab"), "GameOverReplay", ["GameOver"]),
    (k("up"), "GameOverRank", ["GameOver"]),
    (k("right"), "GameOverShare", ["GameOver"]),
    (k("right", "down"), "GameOverHome", ["GameOver"]),
    (k("left"), "GameOverReplay", ["GameOver"]),
    (k("down"), "GameOverWatch", ["GameOver"]),
    (k("return") + wait(1), "ReplayPause", ["GameOver", "Replay"]),  # the viewer over the dialog
    (k("right"), "ReplaySpeed1", ["GameOver", "Replay"]),
    (k("escape") + wait(0.5), "GameOverWatch", ["GameOver"]),          # back to the button it came from
    (k("up"), "GameOverReplay", ["GameOver"]),
    (k("return") + wait(3), None, []),                    # a new game
    (k("escape") + wait(0.6) + k("down", "down"), "SettingHome", SETTINGS),
    (k("return") + wait(4), "Button88", []),              # the menu again starts at the classic game
    (k("right", "down"), "ButtonTimed", []),
    (k("return") + wait(5), "TipClose", ["TipController"]),  # the timed mode's tip, once
    (k("return") + wait(1), None, []),
]
pad = [
    (wait(1.5) + p("dpad_down"), "AcceptButton", []),
    (p("dpad_down"), "PolicyButton", []),
    (p("leftstick_up"), "AcceptButton", []),
    (p("a") + wait(7), "Button88", []),
    (p("rightshoulder"), "Button1010", []),
    (p("leftshoulder"), "Button88", []),
    (p("a") + wait(6), None, []),
    (p("start") + wait(0.6), "SettingResume", SETTINGS),  # Start pauses ...
    (p("start") + wait(0.6), None, []),                   # ... and resumes
    (p("start") + wait(0.6) + p("dpad_down"), "SettingRestart", SETTINGS),
    (p("b") + wait(0.6), None, []),                       # B is the back key
    ([{"autoplay": {"turns": 400, "player": "greedy"}}] + wait(2) + p("dpad_down"), "SaveMeOK", ["SaveMe"]),
    (p("dpad_down", "a") + wait(6), "HighScoreClose", ["GameOver", "HighScore"]),
    (p("a") + wait(1), "GameOverReplay", ["GameOver"]),
    (p("dpad_right"), "GameOverHome", ["GameOver"]),
    (p("a") + wait(4), "Button88", []),
]

# With the house network's banner over the game: an ad is never a stop for the keys.
house = [
    ([{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}}, {"load": "GamePlay", "mode": 8}] +
     wait(6) + k("escape") + wait(0.6), "SettingResume", SETTINGS),
    (k("escape") + wait(1) + k("left", "return"), None, []),
]

plan = {"keys": keys, "pad": pad, "house": house}[sys.argv[1]]
steps = [{"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}}]
for i, (s, _, _) in enumerate(plan):
    steps += s + [{"dump": "%s_%02d.json" % (sys.argv[1], i)}]
json.dump({"seed": 5, "steps": steps}, open(sys.argv[1] + ".json", "w"))
json.dump([[f, d] for _, f, d in plan], open(sys.argv[1] + "_want.json", "w"))
PY

for run in keys pad house; do
    python3 plan.py "$run"
    rm -rf data
    config=settings.json
    [ "$run" = house ] && config=house.json
    run_scenario "$run.json" --data-dir data --settings "$config"
    python3 - "$run" <<'PY'
import json, sys
run = sys.argv[1]
bad = 0
for i, (focus, dialogs) in enumerate(json.load(open(run + "_want.json"))):
    d = json.load(open("%s_%02d.json" % (run, i)))
    got = (d["focus"] if d["focusShown"] else None, d["dialogs"])
    opened = d["platform"]["opened"] if d.get("platform") else []
    if opened:
        print("FAIL %s row %d: a key opened %s" % (run, i + 1, opened))
        bad += 1
    if got != (focus, dialogs):
        print("FAIL %s row %d: want focus %s over %s, got %s over %s (scene %s)" %
              (run, i + 1, focus, dialogs, got[0], got[1], d["scene"]))
        bad += 1
sys.exit(1 if bad else 0)
PY
done
echo "focus by keys and by the controller ok"
