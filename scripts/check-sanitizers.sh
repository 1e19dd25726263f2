#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer (leak checking
# included) and UndefinedBehaviorSanitizer in build-asan/, then runs the
# tests. Any report fails the run: the sanitizers write their reports to
# files, so that one from a program a test starts counts as well, even when
# that test only looks at the program's exit status.
# Usage: scripts/check-sanitizers.sh [build folder, default build-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-asan}
jobs=$(nproc)

# -O1 keeps the build and the run quick while the reports still point at
# the right lines, and line tables (-g1) are all the reports read; errors
# are not recovered from, so the first one stops the process that made it.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DGYRE_WITH_BENCH=OFF -DGYRE_WITH_WAYLAND_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs"

reports=$root/$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
# The checked program runs several times slower: the tests that wait for
# what it does on the screen (a move shown, a dialog answered) wait longer.
export GYRE_TEST_PATIENCE=5

status=0
# The Wayland suite runs in the main build only (this build does not even
# compile it): under the sanitizers it
# reports the memory that Qt's Wayland platform and the libraries under it
# keep until the connection ends, and its compositor's timing grows with
# the slower program; the program's own code is checked here by every other
# suite, and the same turns, dialogs and windows run on X.
# The screen reader's test runs in the main build only too: with a screen
# reader listening, Qt's accessibility bridge keeps a copy of every key
# event until the reader says whether it takes the key, and the keys of the
# last moments before the program ends are never answered (Qt's own
# memory, reported as a leak); and the reader's speech, which the test
# reads, falls behind a program slowed by the checks. The same lines are
# handed over under the sanitizers by the offscreen and AT-SPI tests.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^wayland_|^orca_speech$' || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports in $reports:"
  for report in "$reports"/*; do
    echo "---- $(basename "$report")"
    head -n 60 "$report"
  done
  status=1
fi
if [[ $status -eq 0 ]]; then
  echo "Sanitizers: every test passed with no report."
else
  echo "Sanitizers: FAILED."
fi
exit "$status"
