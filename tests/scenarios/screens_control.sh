#!/usr/bin/env bash
# Screens keep control: what is in front takes the touches and the back key.
#   offer:  the in-game settings button tapped under the continuation offer does nothing; Escape on
#           the rewarded video closes it as its close button does (the game then ends) and opens no
#           pause panel behind it; the next game has no panel left over;
#   tip:    a piece dragged under the mode tip stays in the tray;
#   over:   Escape on the game-over interstitial does nothing until its close button shows, then
#           closes it; the game-over dialog behind stays (no new game starts under the ad);
#   start:  Escape on the start-up app-open card does not quit the game; once the close button
#           shows it closes the card;
#   banner: the house banner's Install button opens its product's store page.
source "$(dirname "$0")/lib/scenario.sh" "$@"

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from scripts import READY, SETTINGS_BUTTON, jammed_game, pref, write
ready = READY + [pref("BEST0808", 100000)]
jam = ready + [pref("MapData0808", json.dumps(jammed_game())), {"wait": 4}, {"load": "GamePlay", "mode": 8}, {"wait": 3}]
write("offer", jam + SETTINGS_BUTTON + [{"wait": 0.5}, {"dump": "offer_tap.json"}, {"press": "SaveMeOK"}, {"wait": 1},
                 {"key": "escape"}, {"wait": 0.5}, {"dump": "video_escape.json"}, {"wait": 4}, {"press": "HouseAdClose"},
                 {"wait": 0.5}, {"press": "GameOverReplay"}, {"wait": 3}, {"dump": "offer_next.json"}], 6)
write("tip", ready + [{"load": "GamePlay", "mode": 11}, {"wait": 3}, {"dump": "tip_before.json"},
                      {"drag": {"slot": 1, "to": [3, 3]}}, {"wait": 1}, {"dump": "tip_after.json"}], 6)
write("over", jam + [{"press": "SaveMeNoThanks"}, {"wait": 3.6}, {"dump": "over_card.json"}, {"key": "escape"},
                     {"wait": 0.5}, {"dump": "over_escape1.json"}, {"wait": 2}, {"key": "escape"}, {"wait": 0.5},
                     {"dump": "over_escape2.json"}], 6)
write("start", [{"wait": 1.5}, {"press": "AcceptButton"}, {"wait": 4.6}, {"dump": "start_card.json"}, {"key": "escape"},
                {"wait": 0.5}, {"dump": "start_escape1.json"}, {"wait": 2}, {"key": "escape"}, {"wait": 0.5},
                {"dump": "start_escape2.json"}, {"wait": 1}, {"press": "BannerInstall"}, {"dump": "banner.json"}], 6)
PY

for run in offer tip over start; do
  run_scenario "$run.json" --data-dir "${run}data" --settings house.json
done

python3 - "$lib" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1])
from dumpcheck import load, check, finish
ads = lambda d: d["ads"] or {}
quit_asked = lambda d: any("asked to quit" in line for line in d["log"])

tap, video, nxt = load("offer_tap.json"), load("video_escape.json"), load("offer_next.json")
check(tap["dialogs"] == ["SaveMe"] and tap["Data"]["idPopup"] == 7, "the settings button under the offer does nothing", tap)
check("Setting" not in video["dialogs"], "Escape on the video opens no pause panel behind it", video)
check(not ads(video).get("video") and video["Data"]["isGameOver"], "Escape closed the video and the game ends", video)
check(nxt["dialogs"] == [] and not nxt["Data"]["isGameOver"], "the next game has no panel left over", nxt)

before, after = load("tip_before.json"), load("tip_after.json")
check(before["dialogs"] == ["TipController"], "the bomb mode's tip is up", before)
tray = lambda d: [(t["id"], t["idPosInBot"]) for t in d["manager"]["tray"]]
check(tray(after) == tray(before) and after["manager"]["score"] == 0, "a piece dragged under the tip stays in the tray", after)

card, esc1, esc2 = load("over_card.json"), load("over_escape1.json"), load("over_escape2.json")
check(ads(card).get("card") and card["dialogs"] == ["GameOver"], "the game-over interstitial is up over its dialog", card)
check(ads(esc1).get("card") and esc1["Data"]["isGameOver"] and esc1["Data"]["idPopup"] == 2,
      "Escape before the close button shows does nothing", esc1)
check(not ads(esc2).get("card") and esc2["dialogs"] == ["GameOver"] and esc2["Data"]["isGameOver"],
      "Escape then closes the card and the game-over dialog stays", esc2)

card, esc1, esc2 = load("start_card.json"), load("start_escape1.json"), load("start_escape2.json")
check(card["scene"] == "Menu" and ads(card).get("card"), "the app-open card is up over the menu after start-up", card)
check(not quit_asked(esc1) and ads(esc1).get("card"), "Escape on the card does not quit the game", esc1)
check(not quit_asked(esc2) and not ads(esc2).get("card") and esc2["scene"] == "Menu",
      "Escape closes the card once its close button shows", esc2)
banner = load("banner.json")
opened = banner["platform"]["opened"]
check(ads(banner).get("banner") and len(opened) == 1 and opened[0].startswith("https://"),
      "the banner's Install button opens its store page: %s" % opened, banner)
check(any(r["kind"] == "banner" and r["op"] == "click" for r in banner["adRequests"]), "the banner click is recorded", banner)
finish("screens keep control ok")
PY
