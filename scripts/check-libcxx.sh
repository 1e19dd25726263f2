#!/usr/bin/env bash
# Builds the core and its tests with clang and LLVM's C++ library (libc++)
# in build-libcxx/, runs the core tests there, and checks that the solver
# gives the same answers as the main build: tools/solver_answers prints the
# quick and the final answer to a fixed set of games of every puzzle, and
# the two outputs must be identical byte for byte. Standard libraries differ
# in what they leave unspecified (the order of equal elements after a sort,
# say); the par and the moves shown for a game number must not.
# Usage: scripts/check-libcxx.sh [main build folder, default build]
#                                [libc++ build folder, default build-libcxx]
set -euo pipefail
cd "$(dirname "$0")/.."
main=${1:-build}
build=${2:-build-libcxx}
jobs=$(nproc)

# Debian's clang 14 comes with a libc++ that lacks <stop_token>, which the
# solver's interface uses; LLVM 19's has it, as an experimental library
# until LLVM 20.
cxx=clang++-19
libcxx="-stdlib=libc++ -fexperimental-library"
# The main build's optimisation without its debugging information, which
# would only slow the build; GoogleTest is built from Debian's sources, the
# installed one being built for libstdc++.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$libcxx" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DGYRE_WITH_GUI=OFF -DGYRE_WITH_BENCH=OFF -DGYRE_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build "$build" -j"$jobs" --target core_tests solver_answers
# The main build has the tool already when it was built whole.
cmake --build "$main" -j"$jobs" --target solver_answers >/dev/null

status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?

# The scramble settings come from the data file, the same in both builds.
answers=$build/answers
mkdir -p "$answers"
"$main/bin/solver_answers" "$main/share/Gyre.dat" >"$answers/main.txt" || status=1
"$build/bin/solver_answers" "$build/share/Gyre.dat" >"$answers/libcxx.txt" || status=1
if cmp -s "$answers/main.txt" "$answers/libcxx.txt"; then
  echo "libc++: $(grep -c '^[0-9]' "$answers/main.txt") games answered alike by both builds."
else
  echo "libc++: the solver's answers differ from the main build's:"
  diff "$answers/main.txt" "$answers/libcxx.txt" | head -n 40 || true
  status=1
fi
if [[ $status -eq 0 ]]; then
  echo "libc++: every core test passed, the answers are the same."
else
  echo "libc++: FAILED."
fi
exit "$status"
