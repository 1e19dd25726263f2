#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a screen reader meets the game:
# a private X server (its state kept in FOLDER) and a private D-Bus session,
# on which the accessibility bus is started when first asked for. The
# server is stopped when the command ends; its exit status is the command's.
# Usage: private_desktop.sh FOLDER -- COMMAND [ARGUMENT...]
set -euo pipefail
state=${1:?a folder for the X server\'s state}/xvfb.state
shift
[[ ${1:-} == -- ]] && shift
xvfb=$(cd "$(dirname "$0")/../../scripts" && pwd)/xvfb.sh

trap '"$xvfb" stop "$state"' EXIT
"$xvfb" start "$state" >/dev/null
dbus-run-session -- "$xvfb" run "$state" -- "$@"
