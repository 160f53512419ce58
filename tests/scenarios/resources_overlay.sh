#!/usr/bin/env bash
# $TESSAROO_RESOURCES lays a folder over the shipped resources: its settings.json wins over the shipped
# one as its files do, and --settings still wins over both. A wrong --resources stops with one line.
source "$(dirname "$0")/lib/scenario.sh" "$@"
mkdir overlay
echo '{"policyUrl": "https://overlay.example/policy"}' > overlay/settings.json

cat > policy.json <<'JSON'
{"seed": 1, "steps": [{"wait": 1.5}, {"press": "PolicyButton"}, {"wait": 0.2}, {"dump": "out.json"}]}
JSON
opened() { python3 -c 'import json; print(" ".join(json.load(open("out.json"))["platform"]["opened"]))'; }

TESSAROO_RESOURCES="$dir/overlay" run_scenario policy.json --data-dir data1
[ "$(opened)" = "https://overlay.example/policy" ] || { echo "overlay settings lost: opened $(opened)"; exit 1; }

echo '{"policyUrl": "https://option.example/policy"}' > option.json
TESSAROO_RESOURCES="$dir/overlay" run_scenario policy.json --data-dir data2 --settings option.json
[ "$(opened)" = "https://option.example/policy" ] || { echo "--settings lost to the overlay: opened $(opened)"; exit 1; }

run_scenario_expecting 1 policy.json --data-dir data3 --resources "$dir/nowhere"
grep -q "nowhere" run.log || { echo "the error does not name the folder"; cat run.log; exit 1; }
echo "resources overlay ok"
