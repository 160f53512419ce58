#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks in .clang-tidy over the project's own sources, as the compile
# database of a build folder lists them (default build/test, which test.sh configures). Prints what
# it finds and exits 1 if there is anything.
#   bash scripts/tidy.sh [BUILD_DIR] [FILE_REGEX]
set -euo pipefail
source "$(dirname "$0")/common.sh"

build="${1:-$root/build/test}"
filter="${2:-.}"
database="$build/compile_commands.json"
tidy="$(command -v clang-tidy-14 || true)"
if [ -z "$tidy" ]; then
  echo "tidy.sh: clang-tidy-14 is not installed (bash scripts/install-deps.sh installs it)" >&2
  exit 2
fi
if [ ! -f "$database" ]; then
  echo "tidy.sh: no compile database at $database (configure that build first)" >&2
  exit 2
fi

# Sources of the repository only: not the stubs CMake writes into the build folder, nor the layer probe,
# which is built once per layer with a header that must not be found.
mapfile -t files < <(python3 - "$database" "$root" "$filter" <<'PY'
import json, os, re, sys
database, root, pattern = sys.argv[1], os.path.realpath(sys.argv[2]), re.compile(sys.argv[3])
seen = set()
for entry in json.load(open(database)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if rel.startswith("..") or rel.startswith("build" + os.sep) or not pattern.search(rel) or path in seen:
        continue
    if rel == os.path.join("tests", "layers", "probe.cpp"):
        continue
    seen.add(path)
    print(path)
PY
)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy.sh: no sources match" >&2
  exit 0
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# One report per source; a header's findings come once per source that includes it, so they are
# merged before printing.
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
  'name="$4/$(echo "$3" | tr / _)"; "$1" -p "$2" --quiet "$3" > "$name.txt" 2> "$name.err" || true' \
  sh "$tidy" "$build" {} "$out"
# clang-tidy's own failures (a source it cannot parse, a crash) count as findings too.
grep -hE "^Error while processing|PLEASE submit a bug report" "$out"/*.err > "$out/zz-failures.txt" || true
report="$(cat "$out"/*.txt | python3 -c '
import re, sys
blocks, block = [], []
for line in sys.stdin:
    if re.match(r"^\S.*:\d+:\d+: (warning|error): ", line) or line.startswith(("Error while", "PLEASE")):
        if block: blocks.append("".join(block))
        block = [line]
    elif block:
        block.append(line)
if block: blocks.append("".join(block))
seen = []
for b in blocks:
    if b not in seen: seen.append(b)
sys.stdout.write("".join(seen))
')"
if [ -z "$report" ]; then
  echo "tidy.sh: ${#files[@]} sources, nothing found" >&2
  exit 0
fi
printf '%s\n' "$report"
echo "tidy.sh: $(printf '%s\n' "$report" | grep -cE '^(\S.*:[0-9]+:[0-9]+: (warning|error): |Error while|PLEASE)') finding(s) in ${#files[@]} sources" >&2
exit 1
