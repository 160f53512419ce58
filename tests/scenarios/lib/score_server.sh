# A score server of our own on loopback for a scenario, sourced after scenario.sh:
#
#   source "$lib/score_server.sh"
#   start_score_server          # sets $base (http://127.0.0.1:PORT); stopped when the scenario exits
#
# It binds a free port (port 0 names it in its first line) and keeps its database in the scenario's folder.
server="$(dirname "$bin")/../server/tessaroo-scores"
[ -x "$server" ] || { echo "the score server is not built next to the game: $server"; exit 1; }
server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
scenario_on_exit stop_server

start_score_server() {
    : > server.log  # there before the server is: the loop below may read it first
    "$server" --listen 127.0.0.1:0 --db "$dir/scores.db" 2> server.log &
    server_pid=$!
    local port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' server.log)"
        [ -n "$port" ] && break
        kill -0 "$server_pid" 2>/dev/null || { echo "the score server did not start"; cat server.log; exit 1; }
        sleep 0.1
    done
    [ -n "$port" ] || { echo "the score server never said where it listens"; cat server.log; exit 1; }
    base="http://127.0.0.1:$port"
}
