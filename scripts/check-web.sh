#!/usr/bin/env bash
# The web build checked: the core's tests built with emscripten and the
# bridge to the session under node, compared with the desktop build's core;
# then the site (scripts/build-site.sh) played in Debian's headless
# chromium (web/tests/page.test.mjs) and its size on a first visit.
#   scripts/check-web.sh
# Builds into build-web/ (the web build) and, unless GYRE_NATIVE_BUILD names
# an existing desktop build to reuse (e.g. GYRE_NATIVE_BUILD=build), a
# desktop build of the core alone in build-web-native/. Exits non-zero when
# anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

command -v emcmake >/dev/null && command -v chromium >/dev/null && command -v npm >/dev/null ||
  scripts/install-deps.sh
# Debian's emscripten finds its node modules there when node is not
# Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node=(node --no-experimental-fetch)

# Runs a build step with its output in a log, shown only when it fails.
step() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 60 "$log"; echo "failed: $* (log: $log)"; exit 1; }
}

# The desktop's core: the tool that says how it lays out and reads games.
native=${GYRE_NATIVE_BUILD:-build-web-native}
mkdir -p "$native" build-web
native=$(cd "$native" && pwd)
if [[ ! -f $native/CMakeCache.txt ]]; then
  step "$native/configure.log" cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DGYRE_WITH_GUI=OFF -DGYRE_WITH_TESTS=OFF -DGYRE_WITH_BENCH=OFF
fi
step "$native/check-web.log" cmake --build "$native" --target game_board gyre_data -j2

# The web build: the core, the page's module and the core's tests.
if [[ ! -f build-web/CMakeCache.txt ]]; then
  step build-web/configure.log emcmake cmake -S web -B build-web
fi
step build-web/build.log cmake --build build-web -j2

# The core's tests that cannot run in WebAssembly, each with its reason.
excluded=(
  # fork: a copy of the running process (WebAssembly cannot make one)
  DataFile.DyingWhileSavingLeavesTheOldFile
  FaultInjection.KilledAtRandomMomentsWhileSaving
  GameKeeper.AGameOfAKilledCopyComesBackWithItsLastChange
  RecordsInAFile.TwoCopiesWinningAtOnceLoseNoWin
  ConcurrentSaves.NoEntryLostAndNoHalfWrittenFile
  # setrlimit: a file size limit standing in for a full disk (none here)
  DataFile.FailedWriteLeavesTheOldFileWhole
  FaultInjection.FullDisk
  GameKeeper.AChangeTheDiskRefusedGoesInWithTheNextOne
  # a second thread: the web build has none (the page's solver runs in a
  # worker with an instance of the module of its own)
  Solver.SamePositionSameAnswer
  Solver.StopRequestedMidwayEndsTheSolve
  SolverImprovement.TellsTheQuickAnswerFirstAndGivesTheSameShorterOneEveryTime
  # node's file system as WebAssembly sees it: an 8 GB sparse file and a
  # named pipe in the data file's place are read as plain files, not refused
  FaultInjection.NoDataFileInItsPlace
  # long double: its table holds limits rounded in x87 extended precision;
  # WebAssembly's long double is wider and gives 30 for K 5 and 6 cells
  # where the table has 29 (a K the scrambler replaces by 3)
  ScramblerLimits.ConcentrationLimitTable
  # flock: two copies' locks on one slot (emscripten's flock only pretends)
  GameKeeper.TwoRunningCopiesKeepTheirOwnGamesAndTakeNoneOfTheOthers
  GameKeeper.TheLatestGameCutShortComesBackFirst
)
filter=$(IFS=:; echo "${excluded[*]}")

status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== the core's tests under node"
(cd "$work" && "${node[@]}" "$root/build-web/bin/core_tests.js" --gtest_brief=1 \
  "--gtest_filter=-$filter") || status=1

echo "== the bridge under node"
GYRE_WEB_MODULE="$root/build-web/bin/gyrandel_core.js" \
GYRE_GAME_BOARD="$native/bin/game_board" \
GYRE_DATA_FILE="$native/share/Gyre.dat" \
  "${node[@]}" --test "$root/web/tests/bridge.test.mjs" || status=1

echo "== the page in chromium"
scripts/build-site.sh
GYRE_SITE="$root/build-web/site" \
GYRE_GAME_BOARD="$native/bin/game_board" \
GYRE_DATA_FILE="$native/share/Gyre.dat" \
  "${node[@]}" --test "$root/web/tests/page.test.mjs" || status=1

echo "== the site's size on a first visit"
"${node[@]}" "$root/bench/site-size.mjs" "$root/build-web/site" || status=1

exit $status
