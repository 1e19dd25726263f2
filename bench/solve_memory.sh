#!/usr/bin/env bash
# Peak memory (VmHWM) of the whole program while Solve plays a game of each
# puzzle given, on the X server of $DISPLAY (Xvfb will do).
#   bench/solve_memory.sh BUILD_DIR [kind:level ...]
# Each puzzle starts from a copy of the shipped data file with that puzzle
# as the last one played; F2 starts a game, Game > Solve plays it out.
set -euo pipefail
build=$(readlink -f "${1:?usage: solve_memory.sh BUILD_DIR [kind:level ...]}")
shift
puzzles=("$@")
if [[ ${#puzzles[@]} -eq 0 ]]; then
  for kind in 1 2 3 4 5 6 7 8; do puzzles+=("$kind:3"); done
fi
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
work=$(mktemp -d)
trap 'pkill -P $$ 2>/dev/null || true; rm -rf "$work"' EXIT
printf '%-8s %12s %12s\n' puzzle start_kB peak_kB
for puzzle in "${puzzles[@]}"; do
  kind=${puzzle%:*} level=${puzzle#*:}
  "$build/bin/gyredat" decode "$build/share/Gyre.dat" |
    sed -e "s/^LASTGAME=.*/LASTGAME=1/" -e "s/^LASTPUZZLE=.*/LASTPUZZLE=$kind/" \
        -e "s/^LASTLEVEL=.*/LASTLEVEL=$level/" -e "s/^SMOOTH=.*/SMOOTH=1/" \
        -e "s/^DELTAMOVE=.*/DELTAMOVE=17/" >"$work/plain.txt"
  "$build/bin/gyredat" encode "$work/plain.txt" "$work/Gyre.dat"
  (cd "$work" && exec "$build/bin/gyrandel" 2>/dev/null) &
  pid=$!
  window=
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || { echo "no window for $puzzle" >&2; kill "$pid"; continue; }
  start=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  xdotool windowfocus "$window"; sleep 0.3
  xdotool key F2; sleep 1
  xdotool key alt+g; sleep 0.3; xdotool key v
  sleep 8 # the solve plays out; its report then waits
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  printf '%-8s %12s %12s\n' "$kind:$level" "$start" "$peak"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
