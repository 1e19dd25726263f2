#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the program and its tests in build/;
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      in build-asan/ (scripts/check-sanitizers.sh);
#   3. the core and its tests built with clang and libc++ in build-libcxx/,
#      and the solver's answers to a fixed set of games compared with
#      build/'s (scripts/check-libcxx.sh);
#   4. the core built for the browser with emscripten in build-web/, its
#      tests and the bridge to the session run under node, the boards and
#      saved games compared with build/'s, then the site (build-web/site/)
#      played in Debian's headless chromium and its size summed
#      (scripts/check-web.sh);
#   5. the fuzz targets, built with clang in build-fuzz/ and run for about a
#      minute in all (scripts/fuzz.sh);
#   6. the formatting of every C++ source against .clang-format
#      (scripts/check-format.sh);
#   7. the tests of build/, last, so that CTest's summary ends the output.
# Any failure, sanitizer report, fuzzer crash or hang makes the exit status
# non-zero; the later steps still run so that one run shows everything.
set -euo pipefail
cd "$(dirname "$0")"

# Each step says how long it took, so that a slow run shows where. Its
# output is kept too: a failed step's failures are said again with the
# list of failed steps, as the later steps' output would bury them.
logs=$PWD/build/step-logs
mkdir -p "$logs"
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@" 2>&1 | tee "$logs/$name.log" || failed+=("$name")
  echo "== $name: $((SECONDS - start)) s"
}

failed=()
timed "installing" scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
timed "the main build" cmake --build build -j"$jobs"
if [[ ${#failed[@]} -gt 0 ]]; then
  exit 1
fi

timed "formatting" scripts/check-format.sh
timed "sanitizers" scripts/check-sanitizers.sh build-asan
timed "libc++" scripts/check-libcxx.sh build build-libcxx
timed "web build" env GYRE_NATIVE_BUILD=build scripts/check-web.sh
timed "fuzzing" scripts/fuzz.sh "${GYRE_FUZZ_SECONDS:-60}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAILED before the main tests: ${failed[*]}"
  for name in "${failed[@]}"; do
    echo "---- what failed in $name:"
    grep -E -A 30 'tests FAILED:|Sanitizer reports in|FAILED|failed:|differ' "$logs/$name.log" | tail -n 60 || true
  done
fi

status=0
ctest --test-dir build --output-on-failure -j"$jobs" || status=$?
if [[ ${#failed[@]} -gt 0 && $status -eq 0 ]]; then
  status=1
fi
exit "$status"
