# A score server of our own on loopback for a scenario, sourced after scenario.sh:
#
#   source "$lib/score_server.sh"
#   start_score_server          # sets $base (http://127.0.0.1:PORT); stopped when the scenario exits
#   stop_server                 # stops it earlier (and waits until it has gone)
#
# score_server.py starts it (a free port, its database in the scenario's folder) and stays beside it.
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
    coproc score_server { exec python3 "$lib/score_server.py" serve "$bin" "$dir"; }
    server_pid=$score_server_PID
    read -r base <&"${score_server[0]}" || { echo "the score server did not start"; exit 1; }
}
