#!/usr/bin/env bash
# Formats the project's C++ sources with .clang-format (clang-format 14: other versions lay code out
# differently). With --check it changes nothing, lists the files that differ and exits 1 if there are any.
#   bash scripts/format.sh            # format every tracked .cpp/.h in place
#   bash scripts/format.sh --check    # list what would change
#   bash scripts/format.sh [--check] FILE...   # only these files
set -euo pipefail
source "$(dirname "$0")/common.sh"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

formatter="$(command -v clang-format-14 || true)"
if [ -z "$formatter" ]; then
  echo "format.sh: clang-format-14 is not installed (bash scripts/install-deps.sh installs it)" >&2
  exit 2
fi

cd "$root"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no files to format" >&2
  exit 0
fi

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$formatter" -i --style=file
  exit 0
fi

# One line per file that differs, sorted.
differing="$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" bash -c \
  '"$0" --style=file "$1" | cmp -s - "$1" || printf "%s\n" "$1"' "$formatter" | sort)"
if [ -z "$differing" ]; then
  echo "format.sh: all ${#files[@]} checked files match .clang-format" >&2
  exit 0
fi
printf '%s\n' "$differing"
echo "format.sh: $(printf '%s\n' "$differing" | wc -l) of ${#files[@]} files differ from .clang-format (bash scripts/format.sh formats them)" >&2
exit 1
