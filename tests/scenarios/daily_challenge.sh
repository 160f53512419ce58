#!/usr/bin/env bash
# The daily challenge through the runner, against a real score server on loopback:
#   trays:  two installations (their own data folders and seeds, one with the fair deal switched on)
#           get the same first tray on the same day; other days get other trays;
#   today:  a game played to its end submits its score once, under Daily-YYYY-MM-DD, and the server
#           ranks it there; the same game again (no better) submits nothing; the day's best and the
#           streak show in the dump;
#   past:   a past day is practice: played to its end it submits nothing.
source "$(dirname "$0")/lib/scenario.sh" "$@"
source "$lib/score_server.sh"
start_score_server
me_id="0123456789abcdef0123456789abcdef"
printf '{"leaderboardServer": "%s", "adNetwork": "house"}\n' "$base" > online.json

python3 - "$lib" "$me_id" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, pref, write
me = sys.argv[2]

def first_tray(name, date, seed, fair=False):
    steps = READY + ([pref("fairDeal", True)] if fair else [])
    write(name, steps + [{"load": "GamePlay", "mode": "daily", "date": date}, {"wait": 3}, {"dump": name + "_tray.json"}], seed)
first_tray("day_a", "2026-12-20", 1)
first_tray("day_b", "2026-12-20", 2, fair=True)
for k, date in enumerate(["2026-12-21", "2027-01-01", "2028-02-29", "2031-06-15"]):
    first_tray("other%d" % k, date, 1)

# A whole game, the continuation declined; the submission is a real transfer, waited for.
def played(name, load):
    write(name, READY + [pref("installation_id", me, "system"), pref("Name", "Ada", "system"), {"wait": 4},
                         load, {"wait": 3}, {"autoplay": {"turns": 100000, "player": "greedy"}}, {"wait": 1},
                         {"press": "SaveMeNoThanks"}, {"wait": 4}, {"web_wait": 10}, {"dump": name + "_end.json"}], 5)
played("today", {"load": "GamePlay", "mode": "daily"})
played("past", {"load": "GamePlay", "mode": "daily", "date": "2024-05-01"})
PY

for run in day_a day_b other0 other1 other2 other3; do
    run_scenario "$run.json" --data-dir "data_$run" --settings none.json
done
run_scenario today.json --data-dir todaydata --settings online.json
mv today_end.json today_first.json
run_scenario today.json --data-dir todaydata --settings online.json
run_scenario past.json --data-dir pastdata --settings online.json

python3 - "$lib" "$base" "$me_id" <<'PY'
import json, sys, urllib.parse
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
import score_server
base, me = sys.argv[2], sys.argv[3]

tray = lambda d: sorted((t["idPosInBot"], t["id"], t["idSprite"]) for t in d["manager"]["tray"])
a, b = load("day_a_tray.json"), load("day_b_tray.json")
check(len(tray(a)) == 3 and tray(a) == tray(b), "the same day deals the same first tray: %s and %s" % (tray(a), tray(b)), b)
others = [tray(load("other%d_tray.json" % k)) for k in range(4)]
check(all(t != tray(a) for t in others) and len({str(t) for t in others}) == 4,
      "other days deal other first trays: %s, %s" % (tray(a), others), a)

games = set()
def submissions(d, mode):
    out = []
    for r in d["webRequests"]:
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlparse(r["url"]).query))
        if query.get("mode_game") == mode:
            out.append((int(query["score"]), r["status"]))
            games.add(query["name_game"])
    return out

first, again, past = load("today_first.json"), load("today_end.json"), load("past_end.json")
day = first["daily"]["date"] if first["daily"] else "?"
mode = "Daily-" + day
score = first["manager"]["score"]
check(first["Data"]["isGameOver"] and not first["daily"]["practice"] and score > 0, "today's game was played to its end", first)
check(submissions(first, mode) == [(score, 200)], "today's score went to %s once: %s" % (mode, submissions(first, mode)), first)
check(first["daily"]["best"] == score and first["daily"]["streak"] == 1, "the day's best and the streak are kept", first)
check(again["manager"]["score"] == score and submissions(again, mode) == [],
      "the same game again beats nothing and submits nothing: %s" % submissions(again, mode), again)
check(past["Data"]["isGameOver"] and past["daily"]["practice"], "the past day's game was played to its end", past)
check(not any("Daily-" in r["url"] for r in past["webRequests"]), "a past day submits nothing: %s" % past["webRequests"], past)
check(not any("submitting" in line for line in past["log"]), "a past day logs no submission", past)

# The server ranks the day's score on the day's board, not on another.
game = games.pop() if len(games) == 1 else "?"
def board(mode):
    return json.dumps(score_server.submit(base, "f" * 32, "Someone", 0, game, mode))
check('"Ada"' in board(mode) and str(score) in board(mode), "the server ranks Ada's %d on %s: %s" % (score, mode, board(mode)))
check('"Ada"' not in board("Daily-2024-05-01"), "the past day's board has no score of ours")
finish("daily challenge ok")
PY
