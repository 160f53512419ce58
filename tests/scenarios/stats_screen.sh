#!/usr/bin/env bash
# The statistics screen and the menu's daily card over a record left by an earlier run: the numbers
# shown are the record's, the line's points and the bars' heights are proportional to the scores and
# counts, a mode without games shows its empty state, a damaged record shows as empty with one log
# line, and the back key closes the screen (opened from the menu and from the settings panel) back to
# what was in front. The daily card shows the day's best and the streak on the day the game takes as
# today.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, pref, write

FLOORS = [0, 500, 1000, 2000, 3000, 5000, 7500, 10000, 15000, 20000, 30000, 50000, 100000]
def mode(scores, lines=0, run=0, ms=0, hints=0, fair=0, earlier=()):
    every = list(earlier) + scores
    histogram = [0] * len(FLOORS)
    for s in every:
        histogram[max(k for k, f in enumerate(FLOORS) if s >= f)] += 1
    return {"played": len(every), "best": max(every, default=0), "totalScore": sum(every), "lines": lines,
            "longestRun": run, "timeMs": ms, "hintGames": hints, "fairGames": fair, "lastScores": scores[-50:],
            "histogram": histogram}
def record(days):
    classic = [(k * 7919) % 6400 for k in range(60)]
    return {"version": 2, "games": 70, "recent": [], "days": days, "modes": {
        "classic": mode(classic[10:], lines=12345, run=9, ms=18420000, hints=4, fair=2, earlier=classic[:10]),
        "big": mode([1200, 3400, 800, 15500], lines=240, run=5, ms=45000),
        "timed": mode([]),
        "bomb": mode([640], lines=12, run=2, ms=95000),
        "daily": mode([900, 2100], lines=80, run=4, ms=600000)}}
json.dump(record({"last": "2024-05-01", "lastBest": 2100, "streak": 3, "longestStreak": 5}), open("record.json", "w"))
STATS = pref("StatsData", json.dumps(json.load(open("record.json"))))
menu = READY + [STATS, {"load": "Menu"}, {"wait": 3}]
write("screen", menu + [
    {"dump": "menu.json"}, {"press": "ButtonStats"}, {"wait": 1}, {"dump": "classic.json"},
    {"press": "StatsTabBig"}, {"dump": "big.json"}, {"press": "StatsTabTimed"}, {"dump": "timed.json"},
    {"press": "StatsTabDaily"}, {"dump": "daily.json"},
    {"key": "escape"}, {"wait": 1}, {"dump": "closed.json"},
    {"press": "ButtonSetting"}, {"wait": 0.5}, {"press": "SettingStats"}, {"wait": 1}, {"dump": "over_settings.json"},
    {"key": "escape"}, {"wait": 1}, {"dump": "back_to_settings.json"},
    {"key": "escape"}, {"wait": 1}, {"press": "ButtonDaily"}, {"wait": 0.5}, {"dump": "daily_pressed.json"}], 3)
write("damaged", READY + [pref("StatsData", "{\"version\": 2, \"games\": "), {"load": "Menu"}, {"wait": 3},
                          {"press": "ButtonStats"}, {"wait": 1}, {"press": "StatsTabBig"}, {"key": "escape"}, {"wait": 1},
                          {"press": "ButtonStats"}, {"wait": 1}, {"dump": "damaged.json"}], 3)
write("today", READY + [{"load": "Menu"}, {"wait": 3}, {"dump": "today.json"}], 3)
PY

"$bin" --headless --script screen.json --data-dir screendata --settings none.json > out.txt 2>&1 || { cat out.txt; exit 1; }
"$bin" --headless --script damaged.json --data-dir damageddata --settings none.json > out.txt 2>&1 || { cat out.txt; exit 1; }
"$bin" --headless --script today.json --data-dir todaydata --settings none.json > out.txt 2>&1 || { cat out.txt; exit 1; }
# The record played today, as the game dates it: its card shows the day's best and the streak.
python3 - <<'PY'
import json
today = json.load(open("today.json"))["menuDaily"]["date"]
record = json.load(open("record.json"))
record["days"] = {"last": today, "lastBest": 98765, "streak": 12, "longestStreak": 12}
json.dump({"seed": 3, "steps": [{"set_pref": {"store": "file", "key": "StatsData", "value": json.dumps(record)}},
                                {"load": "Menu"}, {"wait": 3}, {"dump": "played_today.json"}]}, open("again.json", "w"))
PY
"$bin" --headless --script again.json --data-dir todaydata --settings none.json > out.txt 2>&1 || { cat out.txt; exit 1; }

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
record = load("record.json")

def cells(d):
    return {c["key"]: c["value"] for c in d["stats"]["screen"]["cells"]}

# What a player reads, per mode: the record's numbers with their thousands grouped and the time in
# hours and minutes.
shown = {
    "classic": {"played": "60", "best": "6,299", "average": "3,103", "lines": "12,345", "longestRun": "9",
                "time": "5 h 07 min", "hintGames": "4", "fairGames": "2"},
    "big": {"played": "4", "best": "15,500", "average": "5,225", "lines": "240", "longestRun": "5", "time": "45 s",
            "hintGames": "0", "fairGames": "0"},
    "timed": {"played": "0", "best": "0", "average": "0", "lines": "0", "longestRun": "0", "time": "0 min",
              "hintGames": "0", "fairGames": "0"},
    "daily": {"played": "2", "best": "2,100", "average": "1,500", "lines": "80", "longestRun": "4", "time": "10 min",
              "longestStreak": "5"},
}
for name, mode in [("classic", "classic"), ("big", "big"), ("timed", "timed"), ("daily", "daily")]:
    d = load(name + ".json")
    st = d["stats"]
    check(st["open"] and st["mode"] == mode and d["dialogs"] == ["Statistics"] and d["Data"]["idPopup"] == 12,
          "%s: the screen is open on its mode" % name, d)
    got = cells(d)
    want = shown[name]
    check(all(got.get(k) == v for k, v in want.items()), "%s: the numbers shown are the record's: %s" % (name, got), d)
    m = record["modes"][mode]
    check(all(st["modes"][mode][k] == m[k] for k in ("played", "best", "lines", "longestRun", "timeMs", "lastScores", "histogram")),
          "%s: the dump's numbers are the record's" % name, d)

# The line: evenly spread, each point's height over the plot's bottom proportional to its score.
sc = load("classic.json")["stats"]["screen"]
scores = record["modes"]["classic"]["lastScores"]
x, y, w, h = sc["lineBox"]
pts = sc["linePoints"]
check(len(pts) == len(scores) == 50 and sc["lineCaption"] == "Your last 50 games", "the line has a point per score")
check(sc["lineTop"] == 8000 and sc["axis"] == ["0", "4,000", "8,000"], "the axis ends on a round number over the best: %s" % sc["axis"])
check(all(abs((y + h - p[1]) / h - s / sc["lineTop"]) < 0.002 for p, s in zip(pts, scores)), "points proportional to the scores")
check(all(abs(p[0] - (x + w * k / 49)) < 0.05 for k, p in enumerate(pts)), "points spread over the width")
# The bars: heights over the plot's height proportional to the counts, the tallest filling it.
bx, by, bw, bh = sc["barsBox"]
hist = record["modes"]["classic"]["histogram"]
bars = sc["bars"]
most = max(hist)
check([b["count"] for b in bars] == hist[:len(bars)] and len(bars) >= 6, "a bar per bucket up to the highest played")
check(all((b["box"] is None) == (b["count"] == 0) for b in bars), "an empty bucket has no bar")
check(all(b["box"] is None or abs(b["box"][3] / bh - b["count"] / most) < 0.01 for b in bars), "bars proportional to the counts")
check(all(b["box"] is None or abs(b["box"][1] + b["box"][3] - (by + bh)) < 0.5 for b in bars), "every bar stands on the axis")
check([b["label"] for b in bars[:6]] == ["0", "500", "1k", "2k", "3k", "5k"], "buckets labelled by their lowest score")
# A mode without games.
t = load("timed.json")["stats"]["screen"]
check(t["empty"] and t["emptyHint"] == "Finish a Timed game to see your scores here.", "a mode without games shows its empty state")
check(not load("classic.json")["stats"]["screen"]["empty"], "a mode with games shows its charts")

# Closing, and the settings panel underneath.
d = load("closed.json")
check(d["dialogs"] == [] and d["Data"]["idPopup"] == 0 and not d["stats"]["open"], "the back key closes the screen", d)
d = load("over_settings.json")
check(d["dialogs"] == ["Setting", "Statistics"] and d["Data"]["idPopup"] == 12 and d["stats"]["idPopupPre"] == 1,
      "the settings panel's Statistics opens the screen over it", d)
d = load("back_to_settings.json")
check(d["dialogs"] == ["Setting"] and d["Data"]["idPopup"] == 1, "closing it gives the back key to the panel", d)
d = load("daily_pressed.json")
check(d["dialogs"] == [] and any(l.startswith("menu: the daily challenge of ") for l in d["log"]),
      "the daily card's press opens the day's game", d)

# The card: a day long gone shows no best and no streak.
d = load("menu.json")
check(d["menuDaily"]["shown"] and d["menuDaily"]["today"] == "\u2013" and d["menuDaily"]["streak"] == "0",
      "an old day shows no best and no streak: %s" % d["menuDaily"], d)
# Played on the day the game takes as today (should midnight have passed since, it is yesterday's:
# the streak stands, the day's best is not today's).
d = load("played_today.json")
card = d["menuDaily"]
before = load("today.json")["menuDaily"]["date"]
want_today = "98,765" if card["date"] == before else "\u2013"
check(card["today"] == want_today and card["streak"] == "12", "today's best and the streak: %s" % card, d)

# A damaged record: empty everywhere, one log line however often it is shown.
d = load("damaged.json")
lines = [l for l in d["log"] if "StatsData cannot be read" in l]
check(len(lines) == 1, "one log line for the damaged record: %s" % lines, d)
check(not d["stats"]["readable"] and d["stats"]["screen"]["empty"] and set(cells(d).values()) <= {"0", "0 min"},
      "a damaged record shows as empty", d)
finish("statistics screen: the record's numbers and charts, empty states, a damaged record, the back key and the daily card")
PY
