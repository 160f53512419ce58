#!/usr/bin/env bash
# The continuation through the house network's rewarded video, end to end: a restored game that is
# already jammed offers it, the offer's OK starts the countdown video with the game's animations held,
# the finished video clears a 5x5 square and play goes on; the next jam ends the game without a second
# offer. Closing the video early instead ends the game, and its game-over dialog asks for no interstitial.
source "$(dirname "$0")/lib/scenario.sh" "$@"

# Script prefix shared by both runs: consent given, tutorial done, and a saved 8x8 game whose board is a
# checkerboard (no two neighbouring free cells) under a tray of three 3x3 squares.
python3 - <<'PY'
import json
cells = [{"i": i, "j": j, "idSprite": (i + j) % 6, "status": 1, "count": 0, "addTime": 0}
         for i in range(8) for j in range(8) if (i + j) % 2 == 0]
game = {"score": 120, "countStep": 0, "countTimeLeft": 0, "cells": cells,
        "blocks": [{"id": 13, "idPosInBot": k, "idTypeJewel": k} for k in range(3)]}
prefix = [
    {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
    {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
    {"set_pref": {"store": "file", "key": "MapData0808", "value": json.dumps(game)}},
    {"wait": 4},
    {"load": "GamePlay", "mode": 8},
    {"wait": 3}, {"dump": "offer.json"},
    {"press": "SaveMeOK"},
    {"wait": 1}, {"dump": "video.json"},
]
watch = prefix + [
    {"wait": 3.5}, {"dump": "video_late.json"},
    {"wait": 3.5}, {"dump": "continued.json"},
    {"autoplay": {"turns": 6, "player": "greedy"}},
    {"wait": 8}, {"dump": "second_jam.json"},
]
cancel = prefix + [
    {"press": "HouseAdVideoClose"},
    {"wait": 0.5}, {"dump": "closed.json"},
    {"wait": 8}, {"dump": "cancel_over.json"},
]
json.dump({"seed": 3, "steps": watch}, open("watch.json", "w"))
json.dump({"seed": 3, "steps": cancel}, open("cancel.json", "w"))
PY

run_scenario watch.json --data-dir watchdata --settings house.json
mkdir -p watched && mv offer.json video.json watched/
run_scenario cancel.json --data-dir canceldata --settings house.json

python3 - <<'PY'
import json, sys
from dumpcheck import load, fail
def check(d, cond, msg):
    if not cond: fail(msg, d)
def filled(d):
    return {(c["i"], c["j"]) for c in d["cells"] if c["status"] != 0}
def requests(d, kind, op):
    return [r for r in d["adRequests"] if r["kind"] == kind and r["op"] == op]
def square_fits(cells, n=8):
    return any(all((i + a, j + b) not in cells for a in range(3) for b in range(3))
               for i in range(n - 2) for j in range(n - 2))

# --- Watched to the end ---
offer, video = load("watched/offer.json"), load("watched/video.json")
late, cont, jam = load("video_late.json"), load("continued.json"), load("second_jam.json")
check(offer, offer["scene"] == "GamePlay" and offer["dialogs"] == ["SaveMe"], "the jammed game shows the continuation offer")
check(offer, offer["Data"]["idPopup"] == 7, "the offer is the open popup (the back key refuses it)")
check(offer, offer["Data"]["isGameOver"] and offer["manager"]["isSaveMe"], "the game waits on the offer")
check(offer, len(filled(offer)) == 32 and offer["manager"]["score"] == 120, "the saved board and score came back")
check(video, len(requests(video, "rewarded", "show")) == 1, "OK asks the house network for one rewarded video")
check(video, video["Data"]["isViewVideo"], "the game knows a video is on screen")
# The offer's 0.4 s closing pulse is held with every other animation while the video plays.
check(video, video["dialogs"] == ["SaveMe"], "the game's animations are held behind the video")
check(late, late["Data"]["isGameOver"] and len(filled(late)) == 32, "nothing is cleared before the video ends")
check(late, late["dialogs"] == ["SaveMe"], "still held 4.5 s into the 5 s video")
log = "\n".join(late["log"])
check(late, "AdsAppSDK - ShowRewardedVideo => onAdShowConpleted" not in log, "no reward before the end")
log = "\n".join(late["log"] + cont["log"])
check(cont, "RewardedVideoOnAdRewardedEvent" in log and "AdsAppSDK - ShowRewardedVideo => onAdShowConpleted" in log,
      "the reward arrives when the video ends")
check(cont, cont["dialogs"] == [] and not cont["Data"]["isGameOver"], "play goes on after the reward")
before, after = filled(offer), filled(cont)
gone = before - after
check(cont, after <= before and gone, "the continuation clears cells and adds none")
squares = [(x, y) for x in range(3) for y in range(3)
           if gone == {(i, j) for (i, j) in before if x <= i < x + 5 and y <= j < y + 5}]
check(cont, squares, "exactly the filled cells of one 5x5 square off the last row and column are cleared")
x, y = squares[0]
check(cont, cont["manager"]["score"] == 120, "the score is kept")
check(cont, square_fits(after) and len(cont["manager"]["tray"]) == 3, "a piece of the tray fits again")
check(jam, jam["manager"]["score"] > 120, "the continued game was played")
check(jam, jam["Data"]["isGameOver"], "the next jam ends the game")
check(jam, "SaveMe" not in jam["dialogs"], "no second offer")
check(jam, "GameOver" in jam["dialogs"], "the game-over dialog follows")
check(jam, not requests(jam, "rewarded", "show"), "no second rewarded video")

# --- Closed early ---
closed, over = load("closed.json"), load("cancel_over.json")
check(closed, "RewardedVideoOnAdClosedEvent" in "\n".join(load("video.json")["log"] + closed["log"]), "the close button closes the video")
check(closed, "AdsAppSDK - ShowRewardedVideo => onAdError" in "\n".join(closed["log"]), "an early close is a cancel")
check(closed, "AdsAppSDK - ShowRewardedVideo => onAdShowConpleted" not in "\n".join(closed["log"]), "no reward for an early close")
check(over, over["Data"]["isGameOver"] and "GameOver" in over["dialogs"] and "SaveMe" not in over["dialogs"],
      "the cancelled continuation ends the game on the game-over dialog")
check(over, not requests(closed, "interstitial", "show") and not requests(over, "interstitial", "show"),
      "the game-over dialog after a cancel asks for no interstitial")
print("watched: cleared %d cells of the square at (%d, %d); score after the next jam %d"
      % (len(gone), x, y, jam["manager"]["score"]))
PY
echo "house continuation ok"
