# Reading the headless runner's dumps and checking what the player gets, for the scenario scripts:
# every failed check is printed with a short picture of the dump, and finish() exits 1 if any failed.
import json
import sys

failures = []


def load(name):
    return json.load(open(name))


def check(cond, what, d=None):
    if cond:
        return
    failures.append(what)
    print("FAILED:", what)
    if d is not None:
        manager = {k: v for k, v in (d.get("manager") or {}).items() if k != "tray"}
        print("  scene=%s dialogs=%s idPopup=%s isGameOver=%s countTimeLeft=%s manager=%s" % (
            d["scene"], d["dialogs"], d["Data"].get("idPopup"), d["Data"].get("isGameOver"),
            d.get("countTimeLeft"), manager))


def finish(message):
    if failures:
        sys.exit(1)
    print(message)
