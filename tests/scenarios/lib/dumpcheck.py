# Reading the headless runner's dumps and checking what the player gets, for the scenario scripts:
# every failed check is printed with a short picture of the dump, and finish() exits 1 if any failed.
import json
import sys

failures = []


def load(name):
    return json.load(open(name))


# show: more members of the dump to print when the check fails.
def check(cond, what, d=None, show=()):
    if cond:
        return
    failures.append(what)
    print("FAILED:", what)
    if d is not None:
        manager = {k: v for k, v in (d.get("manager") or {}).items() if k != "tray"}
        print("  scene=%s dialogs=%s idPopup=%s isGameOver=%s countTimeLeft=%s manager=%s" % (
            d["scene"], d["dialogs"], d["Data"].get("idPopup"), d["Data"].get("isGameOver"),
            d.get("countTimeLeft"), manager))
        for member in show:
            print("  %s=%s" % (member, json.dumps(d.get(member), ensure_ascii=False)))


# A failure the rest of the script cannot go on from: reported as check() reports one, and exit 1.
def fail(what, d=None, show=()):
    check(False, what, d, show)
    sys.exit(1)


def finish(message):
    if failures:
        sys.exit(1)
    print(message)
