#!/usr/bin/env bash
# Runs the window tests under a private X server.
# -noreset: by default an X server resets when its last client leaves, and refuses connections while
# it does. Every window test closes the display when its window goes, so the next test's connection
# could land in that gap; SDL would then fall back to its offscreen driver and draw nowhere.
# SDL_VIDEODRIVER=x11 makes any such failure to reach the server a clear error instead.
set -u
bin="$1"
shift
export SDL_VIDEODRIVER=x11
exec xvfb-run -a -s "-noreset -screen 0 1080x1920x24" "$bin" "$@"
