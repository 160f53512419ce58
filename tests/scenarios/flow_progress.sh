#!/usr/bin/env bash
# Nothing a player does loses progress. Each run ends without pausing the application, as a kill
# would, unless it says otherwise.
#   kill:     after each placed piece the unfinished game and a new best are already on disk, and the
#             next start resumes exactly the board, tray and score that were on screen;
#   timed:    a second application pause stores the game as it is then, not as at the first pause;
#   opening:  Home from the pause panel during the opening effect keeps the saved game untouched;
#   tutorial: the tutorial's points stay out of the first real game, whose best is the stored one and
#             never goes down; a pause during the tutorial keeps a saved game, resumed after it;
#   bomb:     a move that sets off a bomb and jams the board ends the game at once: no continuation is
#             offered, nothing is stored as unfinished, and the mode starts fresh next time.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import HELP, READY, TIP_BOMB, TIP_TIME, cell, pref, write
script = lambda name, steps: write(name, steps, 7)

# A saved classic game: a few tiles and two pieces.
saved = {"score": 77, "countStep": 0, "countTimeLeft": 0,
         "cells": [cell(0, 0), cell(0, 1), cell(3, 4)],
         "blocks": [{"id": 6, "idPosInBot": 0, "idTypeJewel": 1}, {"id": 3, "idPosInBot": 2, "idTypeJewel": 4}]}
open("saved.txt", "w").write(json.dumps(saved))

script("kill", [pref(HELP, 4), pref("BEST0808", 10), {"load": "GamePlay", "mode": 8}, {"wait": 3},
                {"autoplay": {"turns": 8}}, {"wait": 1.5}, {"dump": "played.json"}])
script("resume", [{"load": "GamePlay", "mode": 8}, {"wait": 3}, {"dump": "resumed.json"}])

script("timed", [pref(HELP, 4), pref(TIP_TIME, True), {"load": "GamePlay", "mode": 9}, {"wait": 3},
                 {"app_pause": True}, {"app_pause": False}, {"wait": 10},
                 {"app_pause": True}, {"dump": "timed_closed.json"}])

script("opening", [pref(HELP, 4), pref("MapData0808", json.dumps(saved)), {"load": "GamePlay", "mode": 8},
                   {"wait": 0.5}, {"key": "escape"}, {"wait": 0.5}, {"dump": "opening_pause.json"},
                   {"press": "SettingHome"}, {"wait": 1.5}, {"dump": "opening_home.json"}])

tutorial = [{"load": "GamePlay", "mode": 8}, {"wait": 3}]
for k in range(4):
    tutorial += [{"autoplay": {"turns": 1}}, {"wait": 1.5}]
script("tutorial", [pref("BEST0808", 5000)] + tutorial + [
    {"dump": "tutorial_done.json"}, {"autoplay": {"turns": 400, "player": "greedy"}}, {"wait": 10}, {"dump": "tutorial_over.json"}])
script("tutorial_saved", [pref("MapData0808", json.dumps(saved))] + tutorial[:4] + [
    {"app_pause": True}, {"dump": "tutorial_paused.json"}, {"app_pause": False}] + tutorial[4:] + [
    {"dump": "tutorial_resumed.json"}])

# Bomb mode: the bomb at (5, 5) has one move left; the free cells are the 2 x 2 corner, so a single
# tile there clears no line and leaves the big square with nowhere to go.
free = {(0, 0), (0, 1), (1, 0), (1, 1)}
bomb = {"score": 300, "countStep": 0, "countTimeLeft": 0,
        "cells": [cell(i, j, 3, 1) if (i, j) == (5, 5) else cell(i, j) for i in range(8) for j in range(8) if (i, j) not in free],
        "blocks": [{"id": 0, "idPosInBot": 0, "idTypeJewel": 2}, {"id": 13, "idPosInBot": 1, "idTypeJewel": 3}]}
script("bomb", READY + [pref(TIP_BOMB, True), pref("BEST0808B", 100000),
                pref("MapData0808B", json.dumps(bomb)), {"wait": 4}, {"load": "GamePlay", "mode": 11}, {"wait": 3},
                {"dump": "bomb_before.json"}, {"drag": {"slot": 0, "to": [0, 0]}}, {"wait": 2}, {"dump": "bomb_after.json"},
                {"press": "SaveMeOK"}, {"wait": 6}, {"press": "HouseAdClose"}, {"wait": 0.5}, {"press": "GameOverHome"},
                {"wait": 1.5},
                {"dump": "bomb_home.json"}, {"load": "GamePlay", "mode": 11}, {"wait": 3}, {"dump": "bomb_next.json"}])
PY

run() {  # script, data folder, settings
  run_scenario "$1.json" --data-dir "$2" --settings "$3.json"
}
run kill killdata none
run resume killdata none
run timed timeddata none
run opening openingdata none
run tutorial tutorialdata none
run tutorial_saved tutorialsaveddata none
run bomb bombdata house

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
board = lambda d: sorted((c["i"], c["j"], c["IdSprite"], c["status"]) for c in d["cells"] if c["status"] != 0)
tray = lambda d: sorted((t["id"], t["idPosInBot"], t["idSprite"]) for t in d["manager"]["tray"])
stored_board = lambda g: sorted((c["i"], c["j"], c["idSprite"], c["status"]) for c in g["cells"])
stored_tray = lambda g: sorted((b["id"], b["idPosInBot"], b["idTypeJewel"]) for b in g["blocks"])

# kill: the store holds what was on screen; the next start brings it back.
played, resumed = load("played.json"), load("resumed.json")
m, prefs = played["manager"], played["prefs"]["file"]
check(not played["Data"]["isGameOver"] and m["score"] > 10, "eight turns were played and the game goes on", played)
check("MapData0808" in prefs, "the unfinished game is on disk without a pause or Home", played)
g = json.loads(prefs["MapData0808"]) if "MapData0808" in prefs else None
g = g or {"score": None, "cells": [], "blocks": []}
check(g["score"] == m["score"] and stored_board(g) == board(played) and stored_tray(g) == tray(played),
      "the stored game is the one on screen", played)
check(prefs.get("BEST0808") == m["bestScore"] == m["score"], "the new best is on disk", played)
check(resumed["manager"]["score"] == m["score"] and board(resumed) == board(played) and tray(resumed) == tray(played),
      "the next start resumes it", resumed)

# timed: the second pause stores the clock as it stands then.
closed = load("timed_closed.json")
g = json.loads(closed["prefs"]["file"]["MapData0808R"])
check(closed["countTimeLeft"] <= 115, "the clock ran between the pauses", closed)
check(g["countTimeLeft"] == closed["countTimeLeft"], "the second pause stored %s s left, the screen shows %s"
      % (g["countTimeLeft"], closed["countTimeLeft"]), closed)

# opening: Home before the board has loaded leaves the saved game as it was.
paused, home = load("opening_pause.json"), load("opening_home.json")
saved = open("saved.txt").read()
check(paused["dialogs"] == ["Setting"], "the pause panel opens during the opening effect", paused)
check(home["scene"] == "Menu", "Home leads to the menu", home)
check(home["prefs"]["file"].get("MapData0808") == saved, "the saved game is not written over by an empty one", home)

# tutorial: its points are not the first game's; the stored best never goes down.
done, over = load("tutorial_done.json"), load("tutorial_over.json")
check(done["Data"]["countHelp"] == 4, "the tutorial was completed", done)
check(done["manager"]["score"] == 0, "the first real game starts at 0, not %s" % done["manager"]["score"], done)
check(done["manager"]["bestScore"] == 5000 and not done["manager"]["isHighScore"], "the best is the stored one", done)
check(over["Data"]["isGameOver"] and "GameOver" in over["dialogs"], "the first game was played to its end", over)
check(over["prefs"]["file"]["BEST0808"] == 5000, "the stored best stayed 5000, not %s" % over["prefs"]["file"]["BEST0808"], over)
check("HighScore" not in over["dialogs"] and not over["manager"]["isHighScore"], "no new best below the best", over)

tpaused, tresumed = load("tutorial_paused.json"), load("tutorial_resumed.json")
check(tpaused["Data"]["countHelp"] < 4, "the pause came during the tutorial", tpaused)
check(tpaused["prefs"]["file"].get("MapData0808") == saved, "a pause in the tutorial keeps the saved game", tpaused)
sg = json.loads(saved)
check(tresumed["Data"]["countHelp"] == 4 and tresumed["manager"]["score"] == sg["score"] and
      board(tresumed) == stored_board(sg), "after the tutorial the saved game is resumed", tresumed)

# bomb: the exploded bomb ends the game; no offer, no unfinished game stored, a fresh start next time.
before, after, home, nxt = load("bomb_before.json"), load("bomb_after.json"), load("bomb_home.json"), load("bomb_next.json")
check([(b["i"], b["j"], b["Count"]) for b in before["bombs"]] == [(5, 5, 1)] and not before["dialogs"], "the bomb game came back as saved", before)
check("SaveMe" not in after["dialogs"], "no continuation is offered after the bomb went off", after)
check(after["Data"]["isGameOver"], "the bomb ended the game", after)
check(home["scene"] == "Menu" and "MapData0808B" not in home["prefs"]["file"], "the finished game is not stored", home)
check(nxt["manager"]["score"] == 0 and nxt["bombs"] == [], "bomb mode starts a fresh game", nxt)
finish("progress kept ok")
PY
