#!/usr/bin/env bash
# Times the start of the game up to its first shown main window, and its
# peak memory, against a bare Qt main window with a menu bar, under Xvfb.
#   bench/startup.sh [runs]      (after a build into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bin=$PWD/build/bin
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool time)"; exit 1; }
done

display=:97
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cp build/share/Gyre.dat "$work/"

# One run: milliseconds until the window is mapped, then peak RSS in KiB.
measure() {
  local title=$1; shift
  local start end pid
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name "$title" >/dev/null
  end=$(date +%s%N)
  sleep 0.3
  pkill -P "$pid" || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$work/rss")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

run_many() {
  local name=$1; shift
  : >"$work/$name.ms"; : >"$work/$name.kb"
  for _ in $(seq "$runs"); do
    read -r ms kb < <(measure "$@")
    echo "$ms" >>"$work/$name.ms"
    echo "$kb" >>"$work/$name.kb"
  done
  echo "$name: median start $(median <"$work/$name.ms") ms, median peak RSS $(( $(median <"$work/$name.kb" | cut -d. -f1) / 1024 )) MiB over $runs runs"
}

(cd "$work" && run_many bare "^Bare window" "$bin/bare_window")
(cd "$work" && run_many gyrandel "^Gyrandel \[" "$bin/gyrandel")
