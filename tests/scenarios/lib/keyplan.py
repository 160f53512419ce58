# Plans of key and controller presses for the scenarios that play without the pointer: each row is
# the steps and what the dump after them must show (scene, dialogs, the focus when shown, the held
# piece's slot and anchor).
import json

from dumpcheck import check, load


def keys(*names):
    return [{"key": n} for n in names]


def pads(*names):
    return [{"pad": n} for n in names]


def wait(s):
    return [{"wait": s}]


# The steps of a run: the start, then each row's steps followed by a dump named after the run and row.
def steps_of(run, start, plan):
    steps = list(start)
    for i, (s, _) in enumerate(plan):
        steps += s + [{"dump": "%s_%02d.json" % (run, i)}]
    return steps


# Checks every row's dump against its want; returns the dumps.
def check_rows(run, plan):
    dumps = [load("%s_%02d.json" % (run, i)) for i in range(len(plan))]
    for i, (d, (_, want)) in enumerate(zip(dumps, plan)):
        scene, dialogs, focus, held = want
        got_held = (d["keyPlay"]["slot"], d["keyPlay"]["anchor"]) if d.get("keyPlay") else None
        got = (d["scene"], d["dialogs"], d["focus"] if d["focusShown"] else None, got_held)
        want = (scene, dialogs, focus, tuple(held) if held else None)
        check(got == want, "%s row %d: want %s, got %s" % (run, i + 1, want, got), d)
        check(not any("asked to quit" in line for line in d["log"]), "%s row %d: nothing asked to quit" % (run, i + 1), d)
    return dumps
