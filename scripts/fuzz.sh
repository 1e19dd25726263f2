#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time, from its seed corpus in tests/fuzz/ and what earlier runs
# found (build-fuzz/corpus/). A crash, a sanitizer report, a leak, or one
# input running longer than the timeout (a hang) fails the run; the input
# that did it is kept in build-fuzz/artifacts/.
# Usage: scripts/fuzz.sh [seconds for all targets together, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-fuzz
total=${1:-60}

cmake -S . -B "$build" -DGYRE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRE_WITH_TESTS=OFF -DGYRE_WITH_BENCH=OFF \
  -DGYRE_WITH_GUI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_datafile fuzz_text fuzz_rtf fuzz_savedgame

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="qt.*=false" # font fall-back chatter

# name, share of the time, largest input (the shipped data file is 8 KB;
# a saved game of a long history runs to tens of KB)
targets=("datafile 30 16384" "text 20 1024" "rtf 30 8192" "savedgame 20 65536")
mkdir -p "$build/logs" "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  read -r name share maxlen <<<"$target"
  seconds=$((total * share / 100))
  seconds=$((seconds < 1 ? 1 : seconds))
  corpus=$build/corpus/$name
  log=$build/logs/fuzz_$name.log
  mkdir -p "$corpus"
  if timeout $((seconds + 120)) "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len="$maxlen" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "$corpus" "tests/fuzz/${name}_seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} executions in $seconds s, no crash, no leak, no hang"
  else
    echo "fuzz_$name: FAILED (log: $log)"
    grep -v -e '^#[0-9]' -e 'NEW_FUNC' "$log" | tail -n 60
    status=1
  fi
done
exit "$status"
