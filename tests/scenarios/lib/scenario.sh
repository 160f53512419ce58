# The common start of a scenario script and what every script needs. A script begins with
#
#   source "$(dirname "$0")/lib/scenario.sh" "$@"
#
# which sets $bin (the game binary, the first argument, as an absolute path), $lib (this folder, on
# PYTHONPATH, so that the script's python can import dumpcheck, scripts and score_server) and $dir, a fresh temporary folder that
# is made the working folder and removed on exit, holding none.json and house.json (settings for the
# "none" and the "house" ad network). Then:
#
#   run_scenario SCRIPT [ARGS...]                     # the runner must succeed; its output is in run.log
#   run_scenario_expecting STATUS SCRIPT [ARGS...]    # the runner must end with STATUS
#   check DUMP 'PYTHON EXPRESSION' "what it means"    # the expression over d (the dump) and D (d["Data"])
#   scenario_on_exit 'COMMAND'                        # also run COMMAND on exit (before the folder goes)
#
# check_prelude (python lines run before the expression) and check_show (dump members printed when a
# check fails, besides dumpcheck's picture) can be set once per script.
set -euo pipefail

scenario_init() {
    [ $# -ge 1 ] && [ -x "$1" ] || { echo "usage: $0 PATH-TO-GAME-BINARY" >&2; exit 2; }
    bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    export PYTHONPATH="$lib${PYTHONPATH:+:$PYTHONPATH}"
    dir="$(mktemp -d "${TMPDIR:-/tmp}/tess-scenario-XXXXXX")"
    scenario_exit_commands=()
    trap scenario_cleanup EXIT
    cd "$dir"
    echo '{"adNetwork": "none"}' > none.json
    echo '{"adNetwork": "house"}' > house.json
}

scenario_on_exit() { scenario_exit_commands+=("$1"); }

scenario_cleanup() {
    local c
    for c in "${scenario_exit_commands[@]}"; do eval "$c" || true; done
    cd /
    rm -rf "$dir"
}

run_scenario() {
    "$bin" --headless --script "$@" > "$dir/run.log" 2>&1 || {
        echo "the runner failed on $1:"
        cat "$dir/run.log"
        exit 1
    }
}

run_scenario_expecting() {
    local want="$1" status=0
    shift
    "$bin" --headless --script "$@" > "$dir/run.log" 2>&1 || status=$?
    [ "$status" -eq "$want" ] || {
        echo "the runner ended $1 with status $status, expected $want:"
        cat "$dir/run.log"
        exit 1
    }
}

check_prelude=""
check_show=""

check() {
    CHECK_PRELUDE="$check_prelude" CHECK_SHOW="$check_show" python3 - "$lib" "$1" "$2" "$3" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, failures
dump, expression, meaning = sys.argv[2:5]
d = load(dump)
D = d.get("Data") or {}
exec(os.environ["CHECK_PRELUDE"])
check(eval(expression), "%s: %s" % (dump, meaning), d, show=os.environ["CHECK_SHOW"].split())
sys.exit(1 if failures else 0)
PY
}

scenario_init "$@"
