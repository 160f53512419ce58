#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Extra arguments go to the game.
# When the game's score server is this machine and nothing answers there, a local one runs for as
# long as the game does.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTESS_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build/release" -j "$jobs" --target tessaroo tessaroo-scores

game="$root/build/release/app/tessaroo"
scores="$root/build/release/server/tessaroo-scores"

# The folders and settings the game will use: --data-dir and --settings as the game reads them.
data_dir=""
settings_file=""
want_server=1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
        --data-dir) data_dir="${args[i + 1]:-}" ;;
        --settings) settings_file="${args[i + 1]:-}" ;;
        --help | -h) want_server=0 ;;
    esac
done
if [ -z "$data_dir" ]; then
    # A relative XDG_DATA_HOME is ignored, as the game ignores it.
    if [ -n "${XDG_DATA_HOME:-}" ] && [ "${XDG_DATA_HOME:0:1}" = "/" ]; then
        data_dir="$XDG_DATA_HOME/tessaroo"
    else
        data_dir="${HOME:-.}/.local/share/tessaroo"
    fi
fi

# leaderboardServer as the game resolves it: shipped settings, then the data folder's, then --settings.
server_url="http://127.0.0.1:8787"
for f in "$root/Resources/settings.json" "$data_dir/settings.json" "$settings_file"; do
    [ -n "$f" ] && [ -r "$f" ] || continue
    value="$(tr -d '\n' < "$f" | sed -n 's/.*"leaderboardServer"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p')"
    [ -n "$value" ] && server_url="$value"
done

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Only a plain-HTTP address on this machine gets a local server; any other is someone's real server.
port=""
if [[ "$server_url" =~ ^http://(127\.0\.0\.1|localhost)(:([0-9]+))?/?$ ]]; then
    port="${BASH_REMATCH[3]:-80}"
fi
if [ "$want_server" -eq 1 ] && [ -n "$port" ] && ! answers "$port"; then
    server_log="$data_dir/scores-server.log"
    if mkdir -p "$data_dir" 2>/dev/null && [ -x "$scores" ]; then
        "$scores" --listen "127.0.0.1:$port" --db "$data_dir/scores.db" > "$server_log" 2>&1 &
        server_pid=$!
        trap stop_server EXIT
        trap "exit 129" HUP
        trap "exit 143" TERM
        # Up to two seconds for it to listen; the game starts either way.
        for _ in $(seq 20); do
            answers "$port" && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    if [ -z "$server_pid" ] || ! kill -0 "$server_pid" 2>/dev/null; then
        server_pid=""
        echo "play: no local score server on 127.0.0.1:$port (see $server_log); the leaderboard will show its connection notice"
    fi
fi

if [ -z "$server_pid" ]; then exec "$game" "$@"; fi
status=0
"$game" "$@" || status=$?
exit "$status"
