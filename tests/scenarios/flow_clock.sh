#!/usr/bin/env bash
# The timed mode's clock is honest: one second per second while the game is played, whatever the
# player opens and closes, and held while anything else has the screen.
#   tip:   the first-visit tip, the in-game settings button tapped under it, resume, the tip closed:
#          the clock then falls 10 s in 10 s;
#   video: 4 s left when the continuation video (5 s) is watched to its end: play goes on, the time
#          has not run out behind the video;
#   away:  the pause panel, the application in the background and the app-open card on the way
#          back each hold the clock; closing the card lets it run again.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, SETTINGS_BUTTON, TIP_TIME, cell, game, jammed_game, piece, pref, write
playing = game([cell(0, 0), cell(0, 1)], [piece(0, k) for k in range(3)], 50, left=60)
write("tip", READY + [{"load": "GamePlay", "mode": 9}, {"wait": 3}, {"dump": "tip_up.json"}] + SETTINGS_BUTTON + [
    {"wait": 0.5}, {"press": "SettingResume"}, {"wait": 0.5}, {"press": "TipClose"}, {"wait": 1},
    {"dump": "tip_a.json"}, {"wait": 10}, {"dump": "tip_b.json"}], 5)
write("video", READY + [pref(TIP_TIME, True), pref("MapData0808R", json.dumps(jammed_game(50, left=4))), {"wait": 4},
                        {"load": "GamePlay", "mode": 9}, {"wait": 3}, {"dump": "video_offer.json"}, {"press": "SaveMeOK"},
                        {"wait": 8}, {"dump": "video_after.json"}], 5)
write("away", READY + [pref(TIP_TIME, True), pref("MapData0808R", json.dumps(playing)), {"wait": 4},
                       {"load": "GamePlay", "mode": 9}, {"wait": 3.5}, {"key": "escape"}, {"dump": "away_panel0.json"},
                       {"wait": 5}, {"dump": "away_panel1.json"}, {"press": "SettingResume"}, {"wait": 2},
                       {"app_pause": True}, {"dump": "away_bg0.json"}, {"wait": 5}, {"dump": "away_bg1.json"},
                       {"app_pause": False}, {"wait": 0.1}, {"dump": "away_card0.json"}, {"wait": 5},
                       {"dump": "away_card1.json"}, {"press": "HouseAdClose"}, {"wait": 3.5}, {"dump": "away_after.json"}], 5)
PY

for run in tip video away; do
  run_scenario "$run.json" --data-dir "${run}data" --settings house.json
done

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
left = lambda name: load(name)["countTimeLeft"]

up = load("tip_up.json")
check(up["dialogs"] == ["TipController"], "the timed mode's tip is up on the first visit", up)
check(left("tip_a.json") - left("tip_b.json") == 10, "the clock fell %s s in 10 s" % (left("tip_a.json") - left("tip_b.json")))

offer, after = load("video_offer.json"), load("video_after.json")
check(offer["dialogs"] == ["SaveMe"] and offer["countTimeLeft"] == 4, "the jammed timed game offers the continuation at 4 s", offer)
check(not after["Data"]["isGameOver"] and after["countTimeLeft"] > 0, "the watched video does not end the game by time", after)

check(left("away_panel0.json") == left("away_panel1.json"), "the pause panel holds the clock", load("away_panel1.json"))
check(left("away_bg0.json") == left("away_bg1.json"), "the background holds the clock", load("away_bg1.json"))
card0, card1 = load("away_card0.json"), load("away_card1.json")
check(any(r["kind"] == "appOpen" and r["op"] == "show" for r in card0["adRequests"] + load("away_bg1.json")["adRequests"]),
      "the app-open card shows on the way back", card0)
check(card0["countTimeLeft"] == card1["countTimeLeft"], "the app-open card holds the clock", card1)
check(left("away_after.json") < card1["countTimeLeft"], "the clock runs again once the card is closed", load("away_after.json"))
finish("honest clock ok")
PY
