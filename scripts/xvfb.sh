#!/usr/bin/env bash
# A private X server for the tests that need a real window system.
#   scripts/xvfb.sh start STATE   starts Xvfb on a free display, keeps it running
#                                 after this script ends, notes it in STATE
#   scripts/xvfb.sh run STATE -- COMMAND...
#                                 runs COMMAND on that display (xcb platform)
#   scripts/xvfb.sh stop STATE    ends the server
# -noreset keeps the server (and the pointer where a test left it) when the
# last client leaves, as a desktop session does.
set -euo pipefail
action=${1:?start, run or stop}
state=${2:?state file}

case "$action" in
start)
  if [[ -f $state ]]; then
    read -r display pid <"$state" || true
    if [[ -n ${pid:-} ]] && kill -0 "$pid" 2>/dev/null; then exit 0; fi
  fi
  for n in $(seq 90 190); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    setsid Xvfb ":$n" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 1 100); do
      [[ -S /tmp/.X11-unix/X$n ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [[ -S /tmp/.X11-unix/X$n ]] && kill -0 "$pid" 2>/dev/null; then
      echo ":$n $pid" >"$state"
      echo "Xvfb on :$n (pid $pid)"
      exit 0
    fi
    kill "$pid" 2>/dev/null || true # another server took the number first
  done
  echo "no free display for Xvfb" >&2
  exit 1
  ;;
run)
  shift 2
  [[ ${1:-} == -- ]] && shift
  read -r display pid <"$state"
  DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$@"
  ;;
stop)
  if [[ -f $state ]]; then
    read -r display pid <"$state" || true
    [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true
    rm -f "$state"
  fi
  ;;
*)
  echo "usage: $0 start|run|stop STATE [-- COMMAND...]" >&2
  exit 2
  ;;
esac
