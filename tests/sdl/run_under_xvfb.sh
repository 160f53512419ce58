#!/usr/bin/env bash
# Runs the window tests under a private X server. Pixel read-back under a loaded machine has failed
# now and then (never when run alone), so a failed run is reported and run once more; a second
# failure fails the test.
set -u
bin="$1"
run() { xvfb-run -a -s "-screen 0 1080x1920x24" "$bin"; }
run && exit 0
echo "window tests failed once (see above); running them again"
run
