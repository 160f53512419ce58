# What every scenario script needs: the game binary, a temporary folder, running the headless runner
# and checking its dumps. A script starts with
#
#   source "$(dirname "$0")/lib/scenario.sh"
#   scenario_init "$@"        # $bin: the game (absolute), $dir: a fresh folder, now the working folder
#
# and then writes its runner scripts into $dir and uses:
#
#   run_scenario SCRIPT [ARGS...]                     # the runner must succeed; its output is in $dir/run.log
#   run_scenario_expecting STATUS SCRIPT [ARGS...]    # the runner must end with STATUS
#   check DUMP 'PYTHON EXPRESSION' "what it means"    # the expression over d (the dump) and D (d["Data"])
#   scenario_on_exit 'COMMAND'                        # also run COMMAND on exit (before the folder goes)
#
# check_prelude (python lines run before the expression) and check_show (dump members printed when a
# check fails, besides the scene, the dialogs and idPopup) can be set once per script.
set -euo pipefail

scenario_init() {
    [ $# -ge 1 ] && [ -x "$1" ] || { echo "usage: $0 PATH-TO-GAME-BINARY" >&2; exit 2; }
    bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    dir="$(mktemp -d "${TMPDIR:-/tmp}/tess-scenario-XXXXXX")"
    scenario_exit_commands=()
    trap scenario_cleanup EXIT
    cd "$dir"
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
    CHECK_PRELUDE="$check_prelude" CHECK_SHOW="$check_show" python3 - "$1" "$2" "$3" <<'PY'
import json, os, sys
dump, expression, meaning = sys.argv[1:4]
d = json.load(open(dump))
D = d.get("Data") or {}
exec(os.environ["CHECK_PRELUDE"])
if not eval(expression):
    print("FAIL %s: %s\n  scene=%s dialogs=%s idPopup=%s" % (dump, meaning, d.get("scene"), d.get("dialogs"), D.get("idPopup")))
    for member in os.environ["CHECK_SHOW"].split():
        print("  %s=%s" % (member, json.dumps(d.get(member), ensure_ascii=False)))
    sys.exit(1)
PY
}
