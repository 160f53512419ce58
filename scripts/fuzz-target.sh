#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on its seeds: new inputs go to WORK/corpus (never into the tree), a
# crash leaves its input in WORK/artifacts and fails. Prints one summary line.
#   fuzz-target.sh BINARY SEEDS_DIR WORK_DIR SECONDS
set -uo pipefail
bin="$1" seeds="$2" work="$3" seconds="$4"
name="$(basename "$bin")"
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/fuzz.log"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$bin" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" > "$log" 2>&1
status=$?
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
if [ "$status" -ne 0 ]; then
  tail -40 "$log"
  echo "$name: FAILED (exit $status) after ${runs:-?} executions; input kept in $work/artifacts/"
  exit 1
fi
echo "$name: ${runs:-?} executions in $seconds s, no failure"
