#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build/fuzz and runs each for SECONDS
# (default 60) on its seeds in fuzz/corpus/<name>. New inputs stay in build/fuzz/work/<name>/corpus; a
# crash keeps its input in build/fuzz/work/<name>/artifacts and makes the script fail.
#   scripts/fuzz.sh [SECONDS]     build and run every target
#   scripts/fuzz.sh --build-only  build them (the test command does, then runs each for a few seconds)
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=60
build_only=0
case "${1:-}" in
  --build-only) build_only=1 ;;
  "") ;;
  *[!0-9]* ) echo "usage: scripts/fuzz.sh [SECONDS | --build-only]" >&2; exit 2 ;;
  *) seconds="$1" ;;
esac

bash "$root/scripts/install-deps.sh" >/dev/null
build="$root/build/fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTESS_BUILD_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" >/dev/null
[ "$build_only" -eq 1 ] && exit 0

failed=0
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  bash "$root/scripts/fuzz-target.sh" "$build/fuzz/${name}_fuzz" "$seeds" "$build/work/$name" "$seconds" || failed=1
done
exit "$failed"
