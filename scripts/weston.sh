#!/usr/bin/env bash
# A private Wayland desktop for the tests: Weston with its desktop shell,
# nested in a private Xvfb so that the tests can use the real pointer and
# keyboard (XTest on the X server reaches Weston as a person's input would).
#   scripts/weston.sh start STATE   starts Xvfb and Weston, keeps them running
#                                   after this script ends, notes them in STATE
#   scripts/weston.sh run STATE -- COMMAND...
#                                   runs COMMAND as a Wayland client of that
#                                   Weston (wayland platform; DISPLAY is the
#                                   X server under it, for the input)
#   scripts/weston.sh stop STATE    ends both and removes the runtime folder
# Weston gets a runtime folder of its own (XDG_RUNTIME_DIR, mode 0700) and a
# configuration of its own, so that nothing of the machine's session comes
# in; without animations, so that a picture of the screen shows windows
# where they are.
set -euo pipefail
action=${1:?start, run or stop}
state=${2:?state file}
width=1000
height=740

stop() {
  [[ -f $state ]] || return 0
  local display xvfb weston runtime socket
  read -r display xvfb weston runtime socket <"$state" || true
  [[ -n ${weston:-} ]] && kill "$weston" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n ${runtime:-} && -d $runtime ]] && rm -rf "$runtime"
  rm -f "$state"
}

case "$action" in
start)
  if [[ -f $state ]]; then
    read -r display xvfb weston runtime socket <"$state" || true
    if [[ -n ${weston:-} ]] && kill -0 "$weston" 2>/dev/null; then exit 0; fi
    stop
  fi
  display=
  for n in $(seq 190 290); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    setsid Xvfb ":$n" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 </dev/null &
    xvfb=$!
    for _ in $(seq 1 100); do
      [[ -S /tmp/.X11-unix/X$n ]] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    if [[ -S /tmp/.X11-unix/X$n ]] && kill -0 "$xvfb" 2>/dev/null; then
      display=":$n"
      break
    fi
    kill "$xvfb" 2>/dev/null || true # another server took the number first
  done
  if [[ -z $display ]]; then
    echo "no free display for Xvfb" >&2
    exit 1
  fi
  runtime=$(mktemp -d /tmp/gyre-wayland.XXXXXX)
  chmod 0700 "$runtime"
  socket=wayland-gyre
  printf '%s\n' '[shell]' startup-animation=none animation=none close-animation=none \
    focus-animation=none >"$runtime/weston.ini"
  DISPLAY=$display XDG_RUNTIME_DIR=$runtime setsid weston --config="$runtime/weston.ini" \
    --idle-time=0 \
    --backend=x11-backend.so --use-pixman --width=$width --height=$height \
    --socket=$socket >"$runtime/weston.log" 2>&1 </dev/null &
  weston=$!
  echo "$display $xvfb $weston $runtime $socket" >"$state"
  for _ in $(seq 1 200); do
    if ! kill -0 "$weston" 2>/dev/null; then
      cat "$runtime/weston.log" >&2
      stop
      echo "Weston did not start" >&2
      exit 1
    fi
    [[ -S $runtime/$socket ]] && break
    sleep 0.05
  done
  if [[ ! -S $runtime/$socket ]]; then
    stop
    echo "Weston did not open its socket" >&2
    exit 1
  fi
  echo "Weston on $display (pid $weston), socket $runtime/$socket"
  ;;
run)
  shift 2
  [[ ${1:-} == -- ]] && shift
  read -r display xvfb weston runtime socket <"$state"
  DISPLAY=$display XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
    exec "$@"
  ;;
stop) stop ;;
*)
  echo "usage: $0 start|run|stop STATE [-- COMMAND...]" >&2
  exit 2
  ;;
esac
