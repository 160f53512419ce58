#!/usr/bin/env bash
# Checks a built tree the way a packager and a player meet it: installs it into a temporary prefix and
# checks it file by file, validates the menu entry and the AppStream data, moves the prefix and runs
# the game from elsewhere, then builds the two Debian packages and checks their control data, the
# hardening of their binaries and lintian. Usage: scripts/check-install.sh BUILD_DIR (a Release build that is already built).
set -euo pipefail
source "$(dirname "$0")/common.sh"
build="$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)"
app_id=com.tessaroo.game
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: FAIL: $*" >&2; exit 1; }

# 1. Install into a prefix, file by file.
prefix="$work/first/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
expect=(
    bin/tessaroo bin/tessaroo-scores
    share/tessaroo/settings.json share/tessaroo/Sprites/sprites.json share/tessaroo/Sprites/jewel_0.png
    share/tessaroo/Sounds/move.wav share/tessaroo/Help/help_start_0.json share/tessaroo/cross/data.json
    share/tessaroo/Anims/top_bar.json
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    share/man/man6/tessaroo.6.gz share/man/man1/tessaroo-scores.1.gz
    share/doc/tessaroo/copyright share/doc/tessaroo/changelog.gz
    share/doc/tessaroo-scores/copyright share/doc/tessaroo-scores/changelog.gz
)
for f in "${expect[@]}"; do [ -s "$prefix/$f" ] || fail "missing after install: $f"; done
[ -x "$prefix/bin/tessaroo" ] && [ -x "$prefix/bin/tessaroo-scores" ] || fail "binaries are not executable"
[ ! -e "$prefix/share/tessaroo/.assetgen-stamp" ] || fail "the build stamp was installed"
if [ -f "$root/server/tessaroo-scores.service" ]; then
    [ -s "$prefix/lib/systemd/system/tessaroo-scores.service" ] || fail "the score server's systemd unit is missing"
fi
# Icons: one per size, each really that size (PNG width and height from the IHDR chunk).
for size in 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -s "$icon" ] || fail "missing icon $size"
    dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')"
    [ "$dims" = "${size}x${size}" ] || fail "icon $size is $dims"
done
# The manual opens and names the options; the binaries carry no path of this machine's tree.
zcat "$prefix/share/man/man6/tessaroo.6.gz" | grep -q -- 'resources' || fail "the manual lacks --resources"
for bin in tessaroo tessaroo-scores; do
    if grep -a -q -F -e "$root" -e "$build" "$prefix/bin/$bin"; then fail "$bin names the source or build folder"; fi
done

# 2. The validators.
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
grep -q "^Icon=$app_id$" "$prefix/share/applications/$app_id.desktop" || fail "the menu entry names another icon"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream data names another menu entry"

# 3. A moved prefix still runs, from another folder, headless.
moved="$work/elsewhere/opt/tessaroo"
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
version="$("$moved/bin/tessaroo" --version)"
[[ "$version" =~ ^tessaroo\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
version="${version#tessaroo }"
echo '{"seed": 3, "steps": [{"wait": 2}, {"dump": "dump.json"}]}' > "$work/script.json"
mkdir "$work/cwd"
(cd "$work/cwd" && env -u TESSAROO_RESOURCES SDL_AUDIODRIVER=dummy "$moved/bin/tessaroo" --headless \
    --script "$work/script.json" --data-dir "$work/data" > "$work/run.log" 2>&1) || { cat "$work/run.log"; fail "the moved game did not run"; }
python3 - "$work/cwd/dump.json" <<'PY' || fail "the moved game's dump"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["scene"] == "Loading", d["scene"]
bad = [l for l in d["log"] if "cannot" in l or "not found" in l]
assert not bad, bad
PY
mv "$moved/share/tessaroo" "$work/elsewhere/res"
if (cd "$work/cwd" && "$moved/bin/tessaroo" --headless --script "$work/script.json" --data-dir "$work/data" > "$work/run.log" 2>&1); then
    fail "the game ran without its resources"
fi
grep -q -- "--resources" "$work/run.log" || { cat "$work/run.log"; fail "no hint at --resources without resources"; }
(cd "$work/cwd" && SDL_AUDIODRIVER=dummy "$moved/bin/tessaroo" --headless --script "$work/script.json" --data-dir "$work/data" \
    --resources "$work/elsewhere/res" > "$work/run.log" 2>&1) || { cat "$work/run.log"; fail "--resources DIR did not run"; }

# 4. The Debian packages.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
arch="$(dpkg --print-architecture)"
game_deb="$work/deb/tessaroo_${version}_${arch}.deb"
scores_deb="$work/deb/tessaroo-scores_${version}_${arch}.deb"
[ -f "$game_deb" ] && [ -f "$scores_deb" ] || { ls "$work/deb"; fail "package files are not named name_version_arch.deb"; }
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$game_deb" Package)" = tessaroo ] && [ "$(field "$scores_deb" Package)" = tessaroo-scores ] || fail "package names"
[ "$(field "$game_deb" Version)" = "$version" ] || fail "package version"
[ "$(field "$game_deb" Section)" = games ] || fail "the game's section"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libc6 fonts-dejavu-core; do
    field "$game_deb" Depends | grep -q "$lib" || fail "the game does not depend on $lib: $(field "$game_deb" Depends)"
done
field "$game_deb" Recommends | grep -q "fonts-quicksand" || fail "the game does not recommend its rounded face"
for lib in libsqlite3-0 libc6; do
    field "$scores_deb" Depends | grep -q "$lib" || fail "the score server does not depend on $lib"
done
dpkg-deb -c "$game_deb" > "$work/game.list"
dpkg-deb -c "$scores_deb" > "$work/scores.list"
for f in ./usr/games/tessaroo ./usr/share/tessaroo/settings.json "./usr/share/applications/$app_id.desktop" \
    "./usr/share/icons/hicolor/256x256/apps/$app_id.png" ./usr/share/man/man6/tessaroo.6.gz; do
    grep -q " $f$" "$work/game.list" || fail "the game package lacks $f"
done
grep -q " ./usr/bin/tessaroo-scores$" "$work/scores.list" || fail "the score server package lacks its binary"
if [ -f "$root/server/tessaroo-scores.service" ]; then
    grep -q "systemd/system/tessaroo-scores.service$" "$work/scores.list" || fail "the score server package lacks its unit"
fi
if grep -q "tessaroo-scores" "$work/game.list"; then fail "the score server is in the game's package"; fi

# 5. The packaged binaries carry the hardening Debian builds with (hardening-check, from devscripts).
# Control-flow protection is marked on a binary only when every object linked into it has it, the C
# start files included: it is required where the toolchain's own start file carries it.
dpkg-deb -x "$game_deb" "$work/unpacked"
dpkg-deb -x "$scores_deb" "$work/unpacked"
optional=()
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
readelf -n "$("${compiler:-c++}" -print-file-name=Scrt1.o)" 2>/dev/null | grep -q "IBT" || optional+=(--nocfprotection)
hardening-check "${optional[@]}" "$work/unpacked/usr/games/tessaroo" "$work/unpacked/usr/bin/tessaroo-scores" \
    > "$work/hardening.log" 2>&1 || { cat "$work/hardening.log"; fail "the packaged binaries lack hardening"; }

status=0
lintian --fail-on error --display-info --tag-display-limit 0 "$game_deb" "$scores_deb" > "$work/lintian.log" 2>&1 ||
    status=$?
grep -v -e "root privileges" -e "^I: " "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"
if grep -E "^[EWI]: .*: hardening-" "$work/lintian.log"; then fail "lintian finds the binaries unhardened"; fi
echo "check-install: install, validators, relocation, packages and hardening ok (tessaroo $version)"
