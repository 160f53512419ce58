#!/usr/bin/env bash
# From the very first start to the leaderboard without the pointer, once by the keyboard and once by
# the controller, against a real score server: the consent panel, the menu with only the classic game,
# the four lessons of the tutorial (each piece starts over the spot the lesson asks for), then a saved
# game near its end (a checkerboard with two single tiles and a big square in the tray), its new best,
# the end dialog, its rank button, the leaderboard with the player's new score (and the order Tab and
# the arrows go round the board and the rename field), renaming by typing (keys) and home to the menu. Each row's dump is checked for the scene, the dialogs, the focus and the
# held piece.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" "$bin" "$dir" <<'PY'
import json, os, subprocess, sys, urllib.parse
sys.path.insert(0, sys.argv[1])
import score_server
from dumpcheck import check, finish
from keyplan import check_rows, keys as k, pads as p, steps_of, wait as w
from scripts import cell, game, piece, pref, write

game_bin, folder = sys.argv[2], sys.argv[3]
servers = []
try:
    board = [cell(i, j) for i in range(8) for j in range(8) if (i + j) % 2 == 1]
    saved = game(board, [piece(0, 0), piece(0, 1), piece(13, 2)], 100)
    # Nothing else stored: no consent yet, no tutorial done, no name, no best.
    start = [pref("MapData0808", json.dumps(saved)), {"wait": 1.5}]

    LB = [{"leaderboard_wait": 10}] + w(0.6)

    # Each lesson's piece is picked up over the one spot the lesson takes, and the confirm puts it there.
    def LESSONS(press):
        rows = []
        for anchor, settle in (([5, 3], 1.5), ([6, 5], 1.5), ([5, 4], 1.5), ([0, 3], 3)):
            rows.append((press + w(0.3), ("GamePlay", [], None, (1, anchor))))
            rows.append((press + w(settle), ("GamePlay", [], None, None)))
        return rows
    plans = {
        "keys": [
            (k("return"), ("Loading", [], "AcceptButton", None)),      # the first key shows the ring
            (k("return") + w(7), ("Menu", [], "Button88", None)),      # consent given
            (k("tab"), ("Menu", [], "ButtonRank", None)),              # the other modes wait for the tutorial
            (k("shift+tab"), ("Menu", [], "Button88", None)),
            (k("return") + w(5), ("GamePlay", [], None, None)),        # the first lesson
        ] + LESSONS(k("return")) + [
            (k("return") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),   # the saved game, after the lessons
            (k("return") + w(0.6), ("GamePlay", [], None, None)),
            (k("return") + w(0.3), ("GamePlay", [], None, (1, [4, 4]))),
            (k("return") + w(12), ("GamePlay", ["GameOver", "HighScore"], "HighScoreClose", None)),
            (k("return") + w(1), ("GamePlay", ["GameOver"], "GameOverReplay", None)),
            (k("tab", "tab"), ("GamePlay", ["GameOver"], "GameOverRank", None)),
            (k("return") + LB, ("GamePlay", ["GameOver", "LeaderBoard"], "Close", None)),
            (k("tab"), ("GamePlay", ["GameOver", "LeaderBoard"], "RenameButton", None)),
            (k("tab"), ("GamePlay", ["GameOver", "LeaderBoard"], "Close", None)),          # round the end
            (k("shift+tab"), ("GamePlay", ["GameOver", "LeaderBoard"], "RenameButton", None)),
            (k("up"), ("GamePlay", ["GameOver", "LeaderBoard"], "Close", None)),
            (k("down"), ("GamePlay", ["GameOver", "LeaderBoard"], "RenameButton", None)),
            (k("return") + w(0.1), ("GamePlay", ["GameOver", "LeaderBoard", "LeaderBoardRename"], "InputField", None)),
            (k("tab"), ("GamePlay", ["GameOver", "LeaderBoard", "LeaderBoardRename"], "OkRename", None)),
            (k("tab"), ("GamePlay", ["GameOver", "LeaderBoard", "LeaderBoardRename"], "Close", None)),
            (k("tab"), ("GamePlay", ["GameOver", "LeaderBoard", "LeaderBoardRename"], "InputField", None)),
            (k(*["backspace"] * 24) + [{"text": "Kay Bee"}],
             ("GamePlay", ["GameOver", "LeaderBoard", "LeaderBoardRename"], "InputField", None)),
            (k("return") + LB, ("GamePlay", ["GameOver", "LeaderBoard"], "RenameButton", None)),
            (k("escape") + w(0.6), ("GamePlay", ["GameOver"], "GameOverRank", None)),
            (k("shift+tab", "return") + w(5), ("Menu", [], "Button88", None)),
        ],
        "pad": [
            (p("a"), ("Loading", [], "AcceptButton", None)),
            (p("a") + w(7), ("Menu", [], "Button88", None)),
            (p("a") + w(5), ("GamePlay", [], None, None)),
        ] + LESSONS(p("a")) + [
            (p("a") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),
            (p("a") + w(0.6), ("GamePlay", [], None, None)),
            (p("a") + w(0.3), ("GamePlay", [], None, (1, [4, 4]))),
            (p("a") + w(12), ("GamePlay", ["GameOver", "HighScore"], "HighScoreClose", None)),
            (p("a") + w(1), ("GamePlay", ["GameOver"], "GameOverReplay", None)),
            (p("dpad_up"), ("GamePlay", ["GameOver"], "GameOverRank", None)),
            (p("a") + LB, ("GamePlay", ["GameOver", "LeaderBoard"], "Close", None)),
            (p("b") + w(0.6), ("GamePlay", ["GameOver"], "GameOverRank", None)),
            (p("dpad_down"), ("GamePlay", ["GameOver"], "GameOverReplay", None)),
            (p("dpad_right", "a") + w(5), ("Menu", [], "Button88", None)),
        ],
    }
    for run, plan in plans.items():
        # Each run its own server: the device is the same machine both times.
        server, base = score_server.start(game_bin, os.path.join(folder, run + "server"))
        servers.append(server)
        # Other players of the classic game: three above the score this run ends on, two below.
        for n, best in enumerate([1000, 300, 150, 80, 40]):
            score_server.submit(base, "other%02d" % n, "Other %d" % n, best)
        json.dump({"adNetwork": "none", "leaderboardServer": base}, open("settings.json", "w"))
        write(run, steps_of(run, start, plan), 3)
        done = subprocess.run([game_bin, "--headless", "--script", run + ".json", "--data-dir", run + "data",
                               "--settings", "settings.json"], capture_output=True, text=True)
        if done.returncode != 0:
            raise SystemExit(done.stdout + done.stderr)

        dumps = check_rows(run, plan)
        lessons = [d["Data"]["countHelp"] for d in dumps if d["scene"] == "GamePlay" and not d.get("keyPlay")][:5]
        check(lessons == [0, 1, 2, 3, 4], "%s: each confirm ends one lesson, four in all (%s)" % (run, lessons))
        over = next(d for d in dumps if d["dialogs"][:1] == ["GameOver"])
        check(over["prefs"]["file"].get("BEST0808") == 102, run + ": the new best is stored", over)
        board = next(d for d in dumps if d["dialogs"][-1:] == ["LeaderBoard"])
        L = board["leaderboard"]
        check([r["score"] for r in L["rows"]] == ["1000", "300", "150", "102", "80", "40"],
              run + ": the board has the new score among the others (%s)" % L["rows"], board)
        check(L["me"]["position"] == "#4" and L["me"]["score"] == "102", run + ": the player's row (%s)" % L["me"], board)
        if run == "keys":
            final = dumps[-1]
            check(final["prefs"]["system"].get("Name") == "Kay Bee", "keys: the typed name is stored", final)
            renamed = [d for d in dumps if d["dialogs"][-1:] == ["LeaderBoard"]][-1]
            check(renamed["leaderboard"]["me"]["name"] == "Kay Bee" and
                  any("player_name=Kay Bee" in urllib.parse.unquote_plus(r["url"]) and r["status"] == 200 for r in renamed["webRequests"]),
                  "keys: the new name went to the server and came back in the player's row", renamed)
finally:
    for server in servers:
        server.terminate()
        server.wait()
finish("from the first start to the leaderboard by keys alone and by the controller alone ok")
PY
