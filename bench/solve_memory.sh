#!/usr/bin/env bash
# Peak memory (VmHWM) of the whole program while Solve plays games, on the
# X server of $DISPLAY (Xvfb will do).
#   bench/solve_memory.sh BUILD_DIR [kind:level ...]
# One program runs the whole list: the first puzzle is set in its data file
# as the last one played, the others are chosen from the Select game menu
# in turn, as a player going from puzzle to puzzle would. For each, F2
# starts a game and Game > Solve plays it out; the peak so far is printed.
set -euo pipefail
build=$(readlink -f "${1:?usage: solve_memory.sh BUILD_DIR [kind:level ...]}")
shift
puzzles=("$@")
if [[ ${#puzzles[@]} -eq 0 ]]; then
  for kind in 1 2 3 4 5 6 7 8; do puzzles+=("$kind:3"); done
  puzzles+=("5:2" "8:1")
fi
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

first=${puzzles[0]}
"$build/bin/gyredat" decode "$build/share/Gyre.dat" |
  sed -e "s/^LASTGAME=.*/LASTGAME=1/" -e "s/^LASTPUZZLE=.*/LASTPUZZLE=${first%:*}/" \
      -e "s/^LASTLEVEL=.*/LASTLEVEL=${first#*:}/" -e "s/^SMOOTH=.*/SMOOTH=1/" \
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
[[ -n $window ]] || { echo "the game showed no window" >&2; exit 1; }
peak() { awk '/VmHWM/ {print $2}' "/proc/$pid/status"; }
keys() { xdotool windowfocus "$window"; sleep 0.3; for key in "$@"; do xdotool key "$key"; sleep 0.2; done; }

# The menu lists the groups Squares (kinds 1, 2), Swaps (3, 4) and Large
# rings (5 to 8), each kind with its three sizes.
choose() {
  local kind=$1 level=$2 group first
  if ((kind <= 2)); then group=0 first=1; elif ((kind <= 4)); then group=1 first=3; else group=2 first=5; fi
  local downs=()
  for ((i = 0; i < group; i++)); do downs+=(Down); done
  local items=()
  for ((i = 0; i < (kind - first) * 3 + level - 1; i++)); do items+=(Down); done
  keys alt+g s "${downs[@]}" Right "${items[@]}" Return
}

printf '%-8s %-24s %12s\n' puzzle window peak_kB
printf '%-8s %-24s %12s\n' - "(at start)" "$(peak)"
for puzzle in "${puzzles[@]}"; do
  kind=${puzzle%:*} level=${puzzle#*:}
  [[ $puzzle != "$first" || $puzzle == "${puzzles[1]:-}" ]] && choose "$kind" "$level"
  first=
  keys F2
  sleep 1
  keys alt+g v
  sleep 6 # the solve plays out; its report then waits
  printf '%-8s %-24s %12s\n' "$puzzle" "$(xdotool getwindowname "$window")" "$(peak)"
  xdotool key Return # to the report, which has the focus
  sleep 1
done
