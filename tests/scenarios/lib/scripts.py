# Building the headless runner's scripts for the scenario tests: preference steps, saved games and one
# script file per run.
import json

HELP = "BlockTarselblock_tarsel_help"
TIP_TIME = "BlockTarselblock_tip_time"
TIP_BOMB = "BlockTarselblock_tip_boomb"
# The in-game settings button in the top bar, tapped at its world position on a 720 x 1280 screen.
SETTINGS_BUTTON = [{"down": [2.9, 4.7]}, {"up": True}]


def pref(key, value, store="file"):
    return {"set_pref": {"store": store, "key": key, "value": value}}


# Consent given and the tutorial done, as on an installation that has played before.
READY = [pref("show_consent_form", 1, "system"), pref(HELP, 4)]


def cell(i, j, status=1, count=0):
    return {"i": i, "j": j, "idSprite": (i + j) % 6, "status": status, "count": count, "addTime": 0}


def piece(shape, slot):
    return {"id": shape, "idPosInBot": slot, "idTypeJewel": slot}


def game(cells, blocks, score, left=0):
    return {"score": score, "countStep": 0, "countTimeLeft": left, "cells": cells, "blocks": blocks}


# An 8 x 8 game that is already jammed: a checkerboard under three 3 x 3 squares.
def jammed_game(score=120, left=0):
    cells = [cell(i, j) for i in range(8) for j in range(8) if (i + j) % 2 == 0]
    return game(cells, [piece(13, k) for k in range(3)], score, left)


def write(name, steps, seed):
    json.dump({"seed": seed, "steps": steps}, open(name + ".json", "w"))
