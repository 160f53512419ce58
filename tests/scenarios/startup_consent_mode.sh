#!/usr/bin/env bash
# Consent comes first on every way in. `--mode 8` on a fresh data folder shows the consent panel and
# asks for no ad (no request, no impression) until Accept, then opens the classic game. A script that
# loads the game scene at once on a fresh folder never gets consent, so no ad starts at all, not even
# the game-over dialog's interstitial. With
# consent stored, `--mode 8` opens the game directly, and so do the words: `--mode big` the 10x10 board,
# `--mode bomb` the bomb mode; an unknown mode is refused with the usage text.
source "$(dirname "$0")/lib/scenario.sh" "$@"

cat > mode.json <<JSON
{ "seed": 2, "steps": [
  {"wait": 1.5}, {"dump": "panel.json"},
  {"wait": 6}, {"dump": "waiting.json"},
  {"press": "AcceptButton"},
  {"wait": 6}, {"dump": "game.json"}
] }
JSON
cat > direct.json <<JSON
{ "seed": 2, "steps": [
  {"set_pref": {"store": "file", "key": "BlockTarselblock_tarsel_help", "value": 4}},
  {"set_pref": {"store": "file", "key": "BEST0808", "value": 1000000}},
  {"load": "GamePlay", "mode": 8},
  {"wait": 3}, {"autoplay": {"turns": 300}},
  {"wait": 8}, {"dump": "direct_game.json"}
] }
JSON
cat > again.json <<JSON
{ "seed": 2, "steps": [{"wait": 0.5}, {"dump": "again.json"}] }
JSON
run_scenario mode.json --mode 8 --data-dir data
run_scenario again.json --mode 8 --data-dir data
run_scenario direct.json --data-dir fresh
for word in big bomb classic timed; do
  echo "{ \"seed\": 2, \"steps\": [{\"wait\": 0.5}, {\"dump\": \"word_$word.json\"}] }" > word.json
  run_scenario word.json --mode "$word" --data-dir data
done
run_scenario_expecting 2 word.json --mode huge --data-dir data
grep -q "usage:" run.log || { echo "FAILED: --mode huge is refused with the usage text"; cat run.log; exit 1; }

python3 - <<'PY'
import json, sys
load = lambda name: json.load(open(name))
def check(cond, what, d=None):
    if not cond:
        print("FAILED:", what)
        if d is not None:
            print("  scene=%s adRequests=%s analytics=%s" % (d["scene"], d["adRequests"], d["analytics"]))
        sys.exit(1)

panel, waiting, game = load("panel.json"), load("waiting.json"), load("game.json")
for d in (panel, waiting):
    check(d["scene"] == "Loading" and d["startup"]["consentPanel"] is True, "--mode on a fresh folder asks for consent first", d)
    check(d["adRequests"] == [] and d["analytics"] == [], "no ad request and no ad event before consent", d)
check(game["scene"] == "GamePlay" and game["Data"]["idTypeGame"] == 8, "accept leads to the chosen mode", game)
check(game["prefs"]["system"].get("show_consent_form") == 1, "the consent is stored", game)
ops = [(r["kind"], r["op"]) for r in game["adRequests"]]
check(("mediation", "init") in ops, "the ads start after accept", game)

again = load("again.json")
check(again["scene"] == "GamePlay" and again["Data"]["idTypeGame"] == 8, "with consent stored --mode opens the game at once", again)

for word, mode, side in (("big", 10, 10), ("bomb", 11, 8), ("classic", 8, 8), ("timed", 9, 8)):
    d = load("word_%s.json" % word)
    check(d["scene"] == "GamePlay" and d["Data"]["idTypeGame"] == mode and d["Data"]["MATRIX_N"] == side,
          "--mode %s opens mode %d" % (word, mode), d)

direct = load("direct_game.json")
check(direct["scene"] == "GamePlay" and "GameOver" in direct["dialogs"], "the game was played to its end", direct)
check(direct["adRequests"] == [] and direct["analytics"] == [], "a game reached without consent asks for no ad", direct)
print("consent on every start path ok")
PY
