# A real score server for a scenario: started on a free loopback port in the scenario's folder, told
# about other players, and stopped by the caller (it also ends with the scenario's shell).
#
# From python: `proc, base = score_server.start(game_bin, folder)` and `score_server.submit(base, ...)`.
# From a shell (score_server.sh does this): `python3 score_server.py serve GAME_BIN FOLDER` prints the
# server's address on one line and stays until SIGTERM, which stops the server and waits for it.
import json
import os
import re
import signal
import subprocess
import sys
import time
import urllib.parse
import urllib.request


def start(game_bin, folder):
    server = os.path.join(os.path.dirname(game_bin), "..", "server", "tessaroo-scores")
    if not os.access(server, os.X_OK):
        raise SystemExit("the score server is not built next to the game: " + server)
    os.makedirs(folder, exist_ok=True)
    log = open(os.path.join(folder, "server.log"), "w+")
    proc = subprocess.Popen([server, "--listen", "127.0.0.1:0", "--db", os.path.join(folder, "scores.db")],
                            stderr=log, stdout=subprocess.DEVNULL)
    for _ in range(100):
        log.seek(0)
        found = re.search(r"listening on 127\.0\.0\.1:(\d+),", log.read())
        if found:
            return proc, "http://127.0.0.1:" + found.group(1)
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    proc.kill()
    log.seek(0)
    raise SystemExit("the score server did not start:\n" + log.read())


def submit(base, ime, name, score, game="GemTiles2DTarsel", mode="Normal"):
    q = urllib.parse.urlencode([("ime", ime), ("name_game", game), ("mode_game", mode), ("score", score),
                                ("player_name", name), ("avt", 0), ("around", 4)])
    with urllib.request.urlopen(base + "/qv3/qv3inapp/public/get_send_score?" + q, timeout=5) as r:
        return json.load(r)


def serve(game_bin, folder):
    proc, base = start(game_bin, folder)
    signal.signal(signal.SIGTERM, lambda *_: proc.terminate())
    print(base, flush=True)
    sys.exit(proc.wait())


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "serve":
        raise SystemExit("usage: score_server.py serve GAME_BIN FOLDER")
    serve(sys.argv[2], sys.argv[3])
