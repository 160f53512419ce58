#!/usr/bin/env bash
# The runner runs wait, set_pref and dump, prints the dump, and rejects a bad script with status 2.
source "$(dirname "$0")/lib/scenario.sh" "$@"

cat > ok.json <<'JSON'
{ "seed": 7, "steps": [
  {"wait": 0.5},
  {"set_pref": {"store": "file", "key": "answer", "value": 42}},
  {"set_pref": {"store": "system", "key": "Name", "value": "Ada"}},
  {"dump": "-"}
] }
JSON
out="$("$bin" --headless --script ok.json --data-dir data)"
echo "$out" | grep -q '"answer": 42' || { echo "dump lacks the stored pref"; echo "$out"; exit 1; }
echo "$out" | grep -q '"Name": "Ada"' || { echo "dump lacks the system pref"; exit 1; }
echo "$out" | grep -q '"scene": "Loading"' || { echo "dump lacks the scene"; exit 1; }
grep -q '"answer": 42' data/prefs.json || { echo "pref not flushed to disk"; exit 1; }

echo '{"steps": [{"wait": "soon"}]}' > bad.json
run_scenario_expecting 2 bad.json --data-dir data
grep -q "wait" run.log || { echo "error line does not name the step"; cat run.log; exit 1; }

# A mode the game does not have is a bad script, and nothing is played or stored.
echo '{"steps": [{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}}, {"load": "GamePlay", "mode": 12}, {"autoplay": {"turns": 50}}]}' > mode12.json
run_scenario_expecting 2 mode12.json --data-dir data12
grep -q "step 2 (load)" run.log || { echo "error line does not name the load step"; cat run.log; exit 1; }
if grep -q BEST data12/prefs.json 2>/dev/null; then echo "mode 12 stored a best"; exit 1; fi

# The game scene without a mode, before any mode was set up, is a bad script too; once a mode is set
# up, a load without one opens that mode's game again.
consent='{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}}'
echo '{"steps": ['"$consent"', {"load": "GamePlay"}, {"wait": 3}, {"dump": "nomode.out.json"}]}' > nomode.json
run_scenario_expecting 2 nomode.json --data-dir data-nomode
grep -q "step 2 (load).*mode" run.log || { echo "error line does not name the load step and the mode"; cat run.log; exit 1; }
[ ! -e nomode.out.json ] || { echo "the script went on after the load"; exit 1; }
if grep -q MapData data-nomode/prefs.json 2>/dev/null; then echo "a game without a mode was stored"; exit 1; fi
echo '{"steps": ['"$consent"', {"load": "GamePlay", "mode": 10}, {"wait": 1}, {"load": "GamePlay"}, {"wait": 3}, {"dump": "again.json"}]}' > again.script.json
run_scenario again.script.json --data-dir data-again
check again.json 'd["scene"] == "GamePlay" and D["idTypeGame"] == 10 and len(d["cells"]) == 100' "a load without a mode after one was set up opens that mode again"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" > nodisplay.txt 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || { echo "no display should fail"; exit 1; }
grep -q "headless" nodisplay.txt || { echo "no-display message lacks the runner hint"; exit 1; }
echo "runner basics ok"
