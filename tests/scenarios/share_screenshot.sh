#!/usr/bin/env bash
# Share from the menu: a fresh CaptureScreen.png of the whole screen (24-bit RGB) in the cache folder,
# the invitation with the store link on the clipboard, a short notice saying both (the path in the log); rate opens the store
# page in the browser.
source "$(dirname "$0")/lib/scenario.sh" "$@"
echo '{"adNetwork": "none", "storeScheme": "https", "storeHost": "store.example.org"}' > settings.json

cat > share.json <<'JSON'
{"seed": 2, "steps": [
 {"set_pref": {"store": "system", "key": "show_consent_form", "value": 1}},
 {"wait": 8}, {"dump": "menu.json"},
 {"press": "ButtonShare"}, {"wait": 0.5}, {"dump": "shared.json"},
 {"press": "ButtonRate"}, {"wait": 0.2}, {"dump": "rated.json"},
 {"wait": 5}, {"dump": "later.json"}
]}
JSON
run_scenario share.json --data-dir data --settings settings.json

check_prelude='P, S = d["platform"], d["share"]'
check_show="platform share"
png="$dir/data/cache/CaptureScreen.png"
check menu.json 'd["scene"] == "Menu" and P["clipboard"] == "" and P["opened"] == []' "nothing shared before the press"
check shared.json 'S["captureFile"] == "'"$png"'" and not S["sharing"]' "the screenshot goes to the cache folder"
check shared.json '"store.example.org" in P["clipboard"] and "Tessaroo" in P["clipboard"] and P["clipboard"].startswith("Join")' "the invitation with the store link is on the clipboard"
check shared.json 'S["notice"] == "Screenshot saved, invite copied!"' "a short notice"
check shared.json 'any("screenshot saved to '"$png"'" in l for l in d["log"])' "the file's path is in the log"
check shared.json 'P["opened"] == []' "sharing opens nothing in the browser"
check rated.json 'len(P["opened"]) == 1 and P["opened"][0].startswith("https://store.example.org/")' "rate opens the store page"
check later.json 'S["notice"] is None' "the notice goes away after a few seconds"

# The file: a PNG of the whole 720x1280 headless screen, 8-bit RGB, whose image data inflates to
# exactly one filter byte and three bytes per pixel on every row.
[ -f "$png" ] || { echo "no screenshot at $png"; exit 1; }
python3 - "$png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, chunks = 8, []
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks.append((kind, data[pos + 8:pos + 8 + length]))
    pos += 12 + length
assert chunks[0][0] == b"IHDR", "IHDR is not first"
w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
assert (w, h) == (720, 1280), "size %dx%d, expected the screen's 720x1280" % (w, h)
assert (depth, colour, interlace) == (8, 2, 0), "depth %d colour type %d interlace %d, expected 8-bit RGB" % (depth, colour, interlace)
assert chunks[-1][0] == b"IEND", "no IEND"
raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
assert len(raw) == h * (1 + 3 * w), "image data of %d bytes, expected %d" % (len(raw), h * (1 + 3 * w))
PY
echo "share screenshot ok"
