#!/usr/bin/env bash
# A whole game without the pointer, once by the keyboard alone and once by the controller alone: the
# first start's consent, the menu, the classic game resumed near its end, pieces picked up, moved (one
# move onto a filled cell is refused and the piece stays held), put back and placed until nothing
# fits, the new best, the end dialog and home to the menu. The saved game is a checkerboard with two
# single tiles and a big square in the tray: the singles go into holes, then the square fits nowhere.
# Nothing here touches the screen; the dumps say where the piece and the focus are after each row.
source "$(dirname "$0")/lib/scenario.sh" "$@"
echo '{"adNetwork": "none", "leaderboardServer": "http://127.0.0.1:9"}' > settings.json

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from keyplan import keys as k, pads as p, steps_of, wait as w
from scripts import HELP, cell, game, piece, pref, write

board = [cell(i, j) for i in range(8) for j in range(8) if (i + j) % 2 == 1]
saved = game(board, [piece(0, 0), piece(0, 1), piece(13, 2)], 100)
start = [pref(HELP, 4), pref("MapData0808", json.dumps(saved)), {"wait": 1.5}]

# (steps, what the dump after them shows): scene, dialogs, focus, the held piece's slot and anchor
plans = {
    "keys": [
        (k("return"), ("Loading", [], "AcceptButton", None)),          # the first key shows the ring
        (k("return") + w(7), ("Menu", [], "Button88", None)),
        (k("return") + w(5), ("GamePlay", [], None, None)),            # the saved game resumes
        (k("1") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),        # over the hole nearest the middle (the lower left of two)
        (k("right") + w(0.2) + k("return"), ("GamePlay", [], None, (0, [3, 4]))),  # refused: it stays
        (k("escape") + w(0.3), ("GamePlay", [], None, None)),          # put back, no pause panel
        (k("tab", "tab") + w(0.3), ("GamePlay", [], None, (1, [3, 3]))),
        (k("left", "up", "return") + w(0.5), ("GamePlay", [], None, None)),
        (k("tab") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),
        (k("return") + w(12), ("GamePlay", ["GameOver", "HighScore"], "HighScoreClose", None)),
        (k("return") + w(1), ("GamePlay", ["GameOver"], "GameOverReplay", None)),
        (k("tab", "return") + w(5), ("Menu", [], "Button88", None)),
    ],
    "pad": [
        (p("a"), ("Loading", [], "AcceptButton", None)),
        (p("a") + w(7), ("Menu", [], "Button88", None)),
        (p("a") + w(5), ("GamePlay", [], None, None)),
        (p("rightshoulder") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),
        (p("dpad_right") + w(0.2) + p("a"), ("GamePlay", [], None, (0, [3, 4]))),
        (p("b") + w(0.3), ("GamePlay", [], None, None)),
        (p("leftshoulder") + w(0.3), ("GamePlay", [], None, (2, [2, 2]))),   # the square, where it fits not
        (p("rightshoulder", "rightshoulder") + w(0.3), ("GamePlay", [], None, (1, [3, 3]))),
        (p("leftstick_left", "leftstick_up", "a") + w(0.5), ("GamePlay", [], None, None)),
        (p("a") + w(0.3), ("GamePlay", [], None, (0, [3, 3]))),              # A picks up the first piece
        (p("a") + w(12), ("GamePlay", ["GameOver", "HighScore"], "HighScoreClose", None)),
        (p("a") + w(1), ("GamePlay", ["GameOver"], "GameOverReplay", None)),
        (p("dpad_right", "a") + w(5), ("Menu", [], "Button88", None)),
        (p("b") + w(1), ("Menu", [], "Button88", None)),                    # B at the menu does not quit
    ],
}
for run, plan in plans.items():
    write(run, steps_of(run, start, plan), 3)
    json.dump([[None, want] for _, want in plan], open(run + "_want.json", "w"))
PY

for run in keys pad; do
  "$bin" --headless --script "$run.json" --data-dir "${run}data" --settings settings.json > out.txt 2>&1 ||
    { cat out.txt; exit 1; }
done

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import check, finish
from keyplan import check_rows

for run in ("keys", "pad"):
    dumps = check_rows(run, json.load(open(run + "_want.json")))
    refused = dumps[4]
    check([s["name"] for s in refused["sounds"]].count("move_bad") == 1, run + ": the refused drop sounds once", refused)
    check(refused["keyPlay"] and not refused["keyPlay"]["fits"], run + ": the held piece shows it does not fit", refused)
    over = [d for d in dumps if d["dialogs"][:1] == ["GameOver"]][0]
    check(over["prefs"]["file"].get("BEST0808") == 102, run + ": both singles scored and the best is stored", over)
    check("MapData0808" not in over["prefs"]["file"], run + ": the ended game is no longer saved", over)
finish("a whole game by keys alone and by the controller alone ok")
PY
