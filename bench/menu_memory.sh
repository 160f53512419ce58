#!/usr/bin/env bash
# Resident memory of the game at the menu with the music playing, and its start-up time, in a real
# window under Xvfb with the dummy sound driver (which mixes as a device would). Each run starts from
# a fresh data folder that has already given consent, waits at the menu, then reads /proc/PID/status.
#   bench/menu_memory.sh [GAME_BINARY] [RUNS=5] [SECONDS_AT_MENU=10]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/tessaroo}"
runs="${2:-5}"
wait_s="${3:-10}"
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 1; }

tmp="$(mktemp -d /tmp/tess-menu-memory.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

printf '%-4s %10s %10s %14s\n' run "VmRSS kB" "VmHWM kB" "first frame ms"
for run in $(seq 1 "$runs"); do
    data="$tmp/data$run"
    mkdir -p "$data"
    echo '{"show_consent_form": 1}' >"$data/system-prefs.json"
    # xvfb-run runs a small shell that starts the game in the background and reports its process id,
    # so the figures are the game's own, not the wrapper's.
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
        "$1" --data-dir "$2" --window 540x960 >"$3/log" 2>&1 &
        echo $! >"$3/pid"
        sleep "$4"
        grep -E "^Vm(RSS|HWM):" /proc/$(cat "$3/pid")/status >"$3/status" || true
        kill -TERM "$(cat "$3/pid")"
        wait "$(cat "$3/pid")" || true
    ' bash "$game" "$data" "$tmp" "$wait_s"
    rss=$(awk '/^VmRSS:/ {print $2}' "$tmp/status")
    hwm=$(awk '/^VmHWM:/ {print $2}' "$tmp/status")
    first=$(sed -n 's/.*first frame presented \([0-9]*\) ms after start.*/\1/p' "$tmp/log" | head -1)
    printf '%-4s %10s %10s %14s\n' "$run" "${rss:--}" "${hwm:--}" "${first:--}"
done
