#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Extra arguments go to the game.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTESS_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build/release" -j "$jobs" --target tessaroo tessaroo-scores
exec "$root/build/release/app/tessaroo" "$@"
