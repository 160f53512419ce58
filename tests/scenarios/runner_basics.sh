#!/usr/bin/env bash
# The runner runs wait, set_pref and dump, prints the dump, and rejects a bad script with status 2.
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cat > "$dir/ok.json" <<'JSON'
{ "seed": 7, "steps": [
  {"wait": 0.5},
  {"set_pref": {"store": "file", "key": "answer", "value": 42}},
  {"set_pref": {"store": "system", "key": "Name", "value": "Ada"}},
  {"dump": "-"}
] }
JSON
out="$("$bin" --headless --script "$dir/ok.json" --data-dir "$dir/data")"
echo "$out" | grep -q '"answer": 42' || { echo "dump lacks the stored pref"; echo "$out"; exit 1; }
echo "$out" | grep -q '"Name": "Ada"' || { echo "dump lacks the system pref"; exit 1; }
echo "$out" | grep -q '"scene": "Loading"' || { echo "dump lacks the scene"; exit 1; }
grep -q '"answer": 42' "$dir/data/prefs.json" || { echo "pref not flushed to disk"; exit 1; }

echo '{"steps": [{"wait": "soon"}]}' > "$dir/bad.json"
set +e
"$bin" --headless --script "$dir/bad.json" --data-dir "$dir/data" 2> "$dir/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad script exited $status, expected 2"; exit 1; }
grep -q "wait" "$dir/err.txt" || { echo "error line does not name the step"; cat "$dir/err.txt"; exit 1; }

# A mode the game does not have is a bad script, and nothing is played or stored.
echo '{"steps": [{"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}}, {"load": "GamePlay", "mode": 12}, {"autoplay": {"turns": 50}}]}' > "$dir/mode12.json"
set +e
"$bin" --headless --script "$dir/mode12.json" --data-dir "$dir/data12" 2> "$dir/err12.txt"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "load of mode 12 exited $status, expected 2"; cat "$dir/err12.txt"; exit 1; }
grep -q "step 2 (load)" "$dir/err12.txt" || { echo "error line does not name the load step"; cat "$dir/err12.txt"; exit 1; }
if grep -q BEST "$dir/data12/prefs.json" 2>/dev/null; then echo "mode 12 stored a best"; exit 1; fi

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" > "$dir/nodisplay.txt" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || { echo "no display should fail"; exit 1; }
grep -q "headless" "$dir/nodisplay.txt" || { echo "no-display message lacks the runner hint"; exit 1; }
echo "runner basics ok"
