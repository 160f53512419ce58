#!/usr/bin/env bash
# --replay FILE opens the viewer on its own scene: keys and controller buttons set its speed, pause and
# resume it and take the focus through its buttons; it ends on the score and board the rules reach
# playing the same file; the back button leaves for the start-up scene. A damaged file shows its
# message; a file that cannot be read at all, or --replay with --mode, is a bad argument (status 2).
source "$(dirname "$0")/lib/scenario.sh"
fixture="$lib/../data/replay-classic.json"

cat > play.json <<'JSON'
{"seed": 3, "steps": [
  {"wait": 0.1}, {"dump": "start.json"},
  {"key": "3"}, {"key": "pause"}, {"wait": 3}, {"dump": "paused.json"},
  {"pad": "start"}, {"key": "tab"}, {"dump": "focus.json"},
  {"wait": 12}, {"replay": "FIXTURE"}, {"dump": "end.json"},
  {"pad": "b"}, {"wait": 0.5}, {"dump": "back.json"}
]}
JSON
sed -i "s|FIXTURE|$fixture|" play.json
"$bin" --headless --replay "$fixture" --script play.json --data-dir data --settings none.json > /dev/null

printf '{"steps": [{"wait": 0.1}, {"key": "return"}, {"dump": "ring.json"}, {"key": "return"}, {"wait": 0.5}, {"dump": "damaged.json"}]}' > damaged-script.json
head -c 200 "$fixture" > cut.json
"$bin" --headless --replay cut.json --script damaged-script.json --data-dir data2 --settings none.json > /dev/null 2> damaged-err.txt || true

for args in "--replay $dir/missing.json" "--replay $fixture --mode 8"; do
    set +e
    # shellcheck disable=SC2086
    "$bin" --headless --script play.json $args 2> err.txt
    status=$?
    set -e
    [ "$status" -eq 2 ] || { echo "$args exited $status, expected 2"; cat err.txt; exit 1; }
    grep -q "replay" err.txt || { echo "$args: the error does not speak of the replay"; cat err.txt; exit 1; }
done

python3 - "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import check, finish, load

start, paused, focus, end, back = (load(n + ".json") for n in ("start", "paused", "focus", "end", "back"))
v = start["replayView"]
check(start["scene"] == "Replay" and v is not None and start["dialogs"] == ["Replay"], "the replay scene opens with the viewer", start)
check(v["speed"] == 1 and not v["paused"] and v["move"] == 0 and v["moves"] == 32, "it starts at 1x before the first move: %s" % v)
p = paused["replayView"]
check(p["speed"] == 4 and p["paused"], "the 3 key chose 4x and the pause key paused: %s" % p)
check(p["move"] == 0, "paused before the first move, three seconds change nothing: %s" % p["move"])
f = focus["replayView"]
check(not f["paused"], "the controller's start resumed")
check(focus["focus"] == "ReplaySpeed1" and focus["focusShown"], "tab went from the pause button to 1x: %s" % focus["focus"])
e, rules = end["replayView"], end["replay"]
check(e["atEnd"] and e["move"] == 32, "at 4x the 32 moves are shown within 12 s: %s" % e["move"])
check(rules["refused"] is None and e["score"] == rules["score"] == 605, "the viewer's score is the rules': %s, %s" % (e["score"], rules["score"]))
check(e["board"] == rules["board"], "the viewer's board is the rules' board")
check(back["scene"] == "Loading" and back["replayView"] is None, "B leaves for the start-up scene", back)
finish("viewer: speed, pause, focus and the rules' end")
PY

python3 - "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import check, finish, load
ring, d = load("ring.json"), load("damaged.json")
v = ring["replayView"]
check(v["message"] == "This replay is damaged." and v["score"] is None and v["board"] == [], "the damaged file's message: %s" % v)
check(ring["focus"] == "ReplayBack" and ring["focusShown"], "the first key shows the ring on Back: %s" % ring["focus"])
check(d["scene"] == "Loading", "return on the message's Back button left the replay scene", d)
finish("viewer: the damaged file's back button")
PY
grep -q "replay viewer: cut.json refused: the file is cut off" damaged-err.txt || { echo "no log line for the damaged file"; cat damaged-err.txt; exit 1; }
echo "replay viewer: speed, pause, focus, the rules' end, the message and bad arguments"
