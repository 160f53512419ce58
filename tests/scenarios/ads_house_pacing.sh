#!/usr/bin/env bash
# The house network through the real screens: the app-open ad over the menu after start-up; the
# menu's mode button shows an interstitial and the game starts once it is closed; the game-over dialog
# and its home button ask again within 40 s of game clock and are refused; the menu shows the next one
# only 40 s after the first was closed. Then the app-open ad on the return to the foreground: not while
# the pause panel is open, shown during play.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - <<'PY'
import json
# A saved 8x8 game that is jammed at once (checkerboard under three 3x3 squares), below the best score.
cells = [{"i": i, "j": j, "idSprite": 0, "status": 1, "count": 0, "addTime": 0}
         for i in range(8) for j in range(8) if (i + j) % 2 == 0]
game = {"score": 50, "countStep": 0, "countTimeLeft": 0, "cells": cells,
        "blocks": [{"id": 13, "idPosInBot": k, "idTypeJewel": 1} for k in range(3)]}
steps = [
    {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
    {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
    {"set_pref": {"store": "file", "key": "BEST0808", "value": 1000}},
    {"set_pref": {"store": "file", "key": "MapData0808", "value": json.dumps(game)}},
    {"wait": 5.5}, {"dump": "menu.json"},
    {"wait": 2}, {"press": "HouseAdClose"}, {"wait": 0.5}, {"dump": "menu_open.json"},
    {"press": "Button88"}, {"wait": 1}, {"dump": "card.json"},
    {"press": "HouseAdClose"}, {"wait": 1.5}, {"dump": "card_early.json"},
    {"press": "HouseAdClose"}, {"wait": 6}, {"dump": "offer.json"},
    {"press": "SaveMeNoThanks"}, {"wait": 8}, {"dump": "over.json"},
    {"press": "GameOverHome"}, {"wait": 4}, {"dump": "home.json"},
    {"wait": 26}, {"dump": "menu_later.json"},
    {"press": "Button88"}, {"wait": 1}, {"dump": "card2.json"},
    {"wait": 1.5}, {"press": "HouseAdClose"}, {"wait": 6}, {"dump": "game.json"},
    {"key": "escape"}, {"wait": 1},
    {"app_pause": True}, {"wait": 1}, {"app_pause": False}, {"wait": 0.5}, {"dump": "paused_return.json"},
    {"press": "SettingResume"}, {"wait": 1},
    {"app_pause": True}, {"wait": 1}, {"app_pause": False}, {"wait": 0.5}, {"dump": "play_return.json"},
]
json.dump({"seed": 4, "steps": steps}, open("pacing.json", "w"))
PY
run_scenario pacing.json --data-dir data --settings house.json

python3 - <<'PY'
import json, sys
from dumpcheck import fail
names = ["menu", "menu_open", "card", "card_early", "offer", "over", "home", "menu_later", "card2", "game",
         "paused_return", "play_return"]
d = {n: json.load(open(n + ".json")) for n in names}
def check(n, cond, msg):
    if not cond: fail(msg, d[n], show=["adRequests"])
def shows(n, kind="interstitial"):
    return [r["t"] for r in d[n]["adRequests"] if r["kind"] == kind and r["op"] == "show"]
def log(n):
    return "\n".join(d[n]["log"])

check("menu", d["menu"]["scene"] == "Menu" and len(shows("menu", "appOpen")) == 1, "start-up opens the menu under an app-open ad")
check("menu_open", "OPEN APP ADS=> Closed app open ad" in log("menu_open"), "the app-open ad's close button closes it")
check("card", len(shows("card")) == 1 and d["card"]["scene"] == "Menu", "the mode button shows an interstitial over the menu")
check("card_early", d["card_early"]["scene"] == "Menu", "the card cannot be closed before its close button appears")
check("offer", d["offer"]["scene"] == "GamePlay" and d["offer"]["dialogs"] == ["SaveMe"], "closing the card starts the game")
check("over", d["over"]["dialogs"] == ["GameOver"], "refusing the offer ends on the game-over dialog")
check("over", not shows("over") and "APRROVATE TIME - FLASE" in log("over"), "the game-over dialog's request is refused by pacing")
check("home", d["home"]["scene"] == "Menu" and not shows("home"), "home asks again within 40 s and is refused")
first = shows("card")[0]
later = shows("card2")
check("card2", len(later) == 1, "the menu shows the next interstitial once 40 s have passed")
check("card2", later[0] - first >= 40 + 2, "two interstitials at least 40 s (and the card's close delay) apart")
check("game", d["game"]["scene"] == "GamePlay", "the second card's close starts the game")
check("paused_return", not shows("paused_return", "appOpen"), "no app-open ad over the pause panel")
check("play_return", len(shows("play_return", "appOpen")) == 1, "the app-open ad shows on a return during play")
print("interstitials at %.2f s and %.2f s" % (first, later[0]))
PY
echo "house pacing ok"
