#!/usr/bin/env bash
# Every new game starts clean.
#   replay:  Replay pressed on the game-over dialog of a new best, before the new-best dialog has come
#            up, leaves no dialog behind, and the back key then belongs to the new game (it pauses it);
#   restart: after a continuation was used and a new best reached, the restart from the pause panel
#            is a new game: no new-best flag, and its first jam offers the continuation again;
#   stuck:   a saved game at 0 points whose tray fits nowhere ends: no pieces are dealt on top of it.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, jammed_game, pref, write
start = READY + [pref("BEST0808", 10), pref("MapData0808", json.dumps(jammed_game())), {"wait": 4},
                 {"load": "GamePlay", "mode": 8}]
# The jam ends the game at the load (2.2 s), its dialog opens 3 s later, the new-best dialog 2.5 s after.
write("replay", start + [{"wait": 6.2}, {"dump": "replay_dialog.json"}, {"press": "GameOverReplay"},
                         {"wait": 6}, {"dump": "replay_new.json"}, {"key": "escape"}, {"wait": 0.5},
                         {"dump": "replay_back.json"}], 4)
# The restart asks for an interstitial; it is closed before the new game is played.
write("restart", start + [{"wait": 3}, {"press": "SaveMeOK"}, {"wait": 8}, {"dump": "restart_continued.json"},
                          {"key": "escape"}, {"wait": 0.5}, {"press": "SettingRestart"}, {"wait": 2.1},
                          {"press": "HouseAdClose"}, {"wait": 1}, {"dump": "restart_new.json"},
                          {"autoplay": {"turns": 400, "player": "greedy"}}, {"wait": 1}, {"dump": "restart_jam.json"}], 4)
write("stuck", READY + [pref("MapData0808", json.dumps(jammed_game(score=0))), {"wait": 4},
                        {"load": "GamePlay", "mode": 8}, {"wait": 2.5}, {"dump": "stuck_load.json"},
                        {"wait": 3}, {"dump": "stuck_over.json"}], 4)
PY

run_scenario replay.json --data-dir replaydata --settings none.json
run_scenario restart.json --data-dir restartdata --settings house.json
run_scenario stuck.json --data-dir stuckdata --settings house.json

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish

dialog, new, back = load("replay_dialog.json"), load("replay_new.json"), load("replay_back.json")
check(dialog["dialogs"] == ["GameOver"] and dialog["manager"]["isHighScore"], "the game-over dialog of a new best is up", dialog)
check(new["dialogs"] == [] and new["Data"]["idPopup"] == 0, "the new game has no dialog left over", new)
check(not new["Data"]["isGameOver"] and len(new["manager"]["tray"]) == 3, "the new game is under way", new)
check(back["dialogs"] == ["Setting"] and back["Data"]["idPopup"] == 1, "the back key pauses the new game", back)

cont, fresh, jam = load("restart_continued.json"), load("restart_new.json"), load("restart_jam.json")
check(cont["manager"]["isSaveMe"] and not cont["Data"]["isGameOver"], "the continuation was used and play went on", cont)
check(cont["manager"]["isHighScore"], "the continued game had a new best", cont)
check(fresh["manager"]["score"] == 0 and not fresh["manager"]["isSaveMe"], "the restart is a new game with its continuation", fresh)
check(not fresh["manager"]["isHighScore"], "the restarted game has no new best yet", fresh)
check("SaveMe" in jam["dialogs"], "the restarted game's first jam offers the continuation", jam)
stuck, stuck_over = load("stuck_load.json"), load("stuck_over.json")
check(len(stuck["manager"]["tray"]) == 3 and stuck["Data"]["isGameOver"], "the stuck game at 0 ends at once, no pieces on top", stuck)
check("GameOver" in stuck_over["dialogs"], "its game-over dialog follows", stuck_over)
finish("new games start clean ok")
PY
