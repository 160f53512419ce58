#!/usr/bin/env bash
# $TESSAROO_RESOURCES lays a folder over the shipped resources: its settings.json wins over the shipped
# one as its files do, and --settings still wins over both. A wrong --resources stops with one line.
set -euo pipefail
bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir overlay
echo '{"policyUrl": "https://overlay.example/policy"}' > overlay/settings.json

cat > policy.json <<'JSON'
{"seed": 1, "steps": [{"wait": 1.5}, {"press": "PolicyButton"}, {"wait": 0.2}, {"dump": "out.json"}]}
JSON
opened() { python3 -c 'import json; print(" ".join(json.load(open("out.json"))["platform"]["opened"]))'; }

TESSAROO_RESOURCES="$dir/overlay" "$bin" --headless --script policy.json --data-dir data1 > /dev/null 2> err.txt ||
    { cat err.txt; exit 1; }
[ "$(opened)" = "https://overlay.example/policy" ] || { echo "overlay settings lost: opened $(opened)"; exit 1; }

echo '{"policyUrl": "https://option.example/policy"}' > option.json
TESSAROO_RESOURCES="$dir/overlay" "$bin" --headless --script policy.json --data-dir data2 --settings option.json \
    > /dev/null 2> err.txt || { cat err.txt; exit 1; }
[ "$(opened)" = "https://option.example/policy" ] || { echo "--settings lost to the overlay: opened $(opened)"; exit 1; }

set +e
"$bin" --headless --script policy.json --data-dir data3 --resources "$dir/nowhere" > /dev/null 2> err.txt
status=$?
set -e
[ "$status" -eq 1 ] || { echo "a missing --resources folder exited $status, expected 1"; exit 1; }
grep -q "nowhere" err.txt || { echo "the error does not name the folder"; cat err.txt; exit 1; }
echo "resources overlay ok"
