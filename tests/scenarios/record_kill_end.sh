#!/usr/bin/env bash
# A kill around the end of a game neither loses nor doubles it. Each run below ends without a pause, as
# a kill would; the data folder is then started twice more (the menu, then the same mode), and the
# statistics count the game exactly once, its replay is kept once, and the mode starts afresh. The
# moments, in classic and the daily challenge:
#   before:  one move before the end (the game resumes; nothing is counted yet);
#   cut:     the end's replay written, the preferences not yet (the folder before the last move, with
#            the replays of the same game finished from it);
#   over:    just after the end;
#   offer:   while the continuation is offered (house network), and just after it was declined.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, pref, write
games = {"classic": {"load": "GamePlay", "mode": 8}, "daily": {"load": "GamePlay", "mode": "daily", "date": "2026-12-20"}}
for name, load in games.items():
    start = READY + [{"wait": 4}, load, {"wait": 3}]
    write(name + "_full", start + [{"autoplay": {"turns": 100000, "player": "greedy"}}, {"wait": 4}, {"dump": name + "_full_end.json"}], 9)
    write(name + "_finish", [load, {"wait": 3}, {"autoplay": {"turns": 100000, "player": "greedy"}}, {"wait": 4}, {"dump": name + "_finish_end.json"}], 2)
    write(name + "_offer", start + [{"autoplay": {"turns": 100000, "player": "greedy"}}, {"dump": name + "_offer_end.json"}], 9)
    write(name + "_declined", start + [{"autoplay": {"turns": 100000, "player": "greedy"}}, {"wait": 1}, {"press": "SaveMeNoThanks"}], 9)
    write(name + "_menu", [{"load": "Menu"}, {"wait": 3}, {"dump": "menu.json"}], 3)
    write(name + "_again", [load, {"wait": 3}, {"dump": "again.json"}], 4)
PY

moves() { python3 -c 'import glob, json, sys; print(len(json.load(open(glob.glob(sys.argv[1] + "/replays/*.json")[0]))["moves"]))' "$1"; }

# The two runs after a kill: the menu, then the same mode; their dumps are kept under the moment's name.
start_again() {  # game, moment
    run_scenario "$1_menu.json" --data-dir "$1_$2" --settings none.json
    mv menu.json "$1_$2_menu.json"
    run_scenario "$1_again.json" --data-dir "$1_$2" --settings none.json
    mv again.json "$1_$2_again.json"
}

for game in classic daily; do
    # The whole game once, to know its length; the same seed plays it again move for move.
    run_scenario "${game}_full.json" --data-dir "${game}_fulldata" --settings none.json
    last=$(( $(moves "${game}_fulldata") - 1 ))
    python3 - "$lib" "$game" "$last" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import write
game, last = sys.argv[2], int(sys.argv[3])
script = json.load(open(game + "_full.json"))
steps = script["steps"][:-3] + [{"autoplay": {"turns": last, "player": "greedy"}}, {"wait": 1.5}, {"dump": game + "_before_end.json"}]
write(game + "_before", steps, script["seed"])
PY
    run_scenario "${game}_before.json" --data-dir "${game}_before" --settings none.json
    cp -r "${game}_before" "${game}_over"
    run_scenario "${game}_finish.json" --data-dir "${game}_over" --settings none.json
    mkdir "${game}_cut"
    cp "${game}_before/prefs.json" "${game}_cut/"
    cp -r "${game}_over/replays" "${game}_cut/"
    run_scenario "${game}_offer.json" --data-dir "${game}_offer" --settings house.json
    run_scenario "${game}_declined.json" --data-dir "${game}_declined" --settings house.json
    for moment in before cut over offer declined; do start_again "$game" "$moment"; done
done

python3 - "$lib" <<'PY'
import glob, json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
keys = {"classic": "MapData0808", "daily": "MapDataDaily-2026-12-20"}
for game, saved in keys.items():
    before, finished = load(game + "_before_end.json"), load(game + "_finish_end.json")
    check(not before["Data"]["isGameOver"] and saved in before["prefs"]["file"], "%s: killed one move before the end" % game, before)
    check(finished["Data"]["isGameOver"] and "GameOver" in finished["dialogs"], "%s: the resumed game ended" % game, finished)
    check(load(game + "_offer_end.json")["dialogs"] == ["SaveMe"], "%s: killed at the offer" % game, load(game + "_offer_end.json"))
    for moment in ["before", "cut", "over", "offer", "declined"]:
        menu, again = load("%s_%s_menu.json" % (game, moment)), load("%s_%s_again.json" % (game, moment))
        what = "%s, killed %s: " % (game, moment)
        stats = json.loads(again["prefs"]["file"].get("StatsData", "null")) or {"games": 0, "modes": {}}
        played = stats["modes"].get(game, {}).get("played", 0)
        replays = [f for f in glob.glob("%s_%s/replays/*" % (game, moment))]
        if moment == "before":
            check(stats["games"] == 0 and replays == [], what + "nothing is counted yet", again)
            check(again["manager"]["score"] == before["manager"]["score"], what + "the game resumes", again)
            continue
        check(stats["games"] == 1 and played == 1, what + "the game is counted once (%s games, %s %s)" % (stats["games"], played, game), again)
        check(len(replays) == 1 and replays[0].endswith(".json"), what + "its replay is kept once: %s" % replays, again)
        check(saved not in menu["prefs"]["file"] and saved + "Record" not in menu["prefs"]["file"],
              what + "no saved game or record of it is left", menu)
        check(again["manager"]["score"] == 0 and not any(c["status"] for c in again["cells"]),
              what + "the next game starts afresh", again)
finish("kills around the end ok")
PY
