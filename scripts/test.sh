#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer + UBSan) and runs every test,
# builds, installs and checks the Release configuration, then runs clang-tidy. Both builds treat
# warnings as errors.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/install-deps.sh"
# The fuzz targets build with clang in their own folder; CTest runs each for a few seconds.
bash "$root/scripts/fuzz.sh" --build-only
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_BUILD_TESTS=ON \
  -DTESS_FUZZ_DIR="$root/build/fuzz" -DTESS_WERROR=ON >/dev/null
cmake --build "$root/build/test" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs" --timeout 600)

# The Release build, what players get (the optimiser finds warnings the Debug build does not):
# installed into a temporary prefix, validated, moved, and packaged.
cmake -S "$root" -B "$root/build/release-ci" -DCMAKE_BUILD_TYPE=Release -DTESS_WERROR=ON -DTESS_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build/release-ci" -j "$jobs"
bash "$root/scripts/check-install.sh" "$root/build/release-ci"

# The static checks of .clang-tidy over the sources the test build compiles.
bash "$root/scripts/tidy.sh" "$root/build/test"

# Every C++ source laid out as .clang-format says (scripts/format.sh with no argument lays them out).
bash "$root/scripts/format.sh" --check
