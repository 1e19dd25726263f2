#!/usr/bin/env bash
# The game as a screen reader finds it: a private X server and a private
# D-Bus session (the accessibility bus is started on it when first asked
# for), the game in a fresh folder with the shipped data file, and
# play_turn.py reading its tree and playing one turn over AT-SPI.
# Usage: atspi_test.sh GAME SHARE_DIR
set -euo pipefail
game=${1:?the game program}
share=${2:?the folder of the shipped data file}
here=$(cd "$(dirname "$0")" && pwd)
xvfb=$here/../../scripts/xvfb.sh

work=$(mktemp -d)
cleanup() {
  "$xvfb" stop "$work/xvfb.state"
  rm -rf "$work"
}
trap cleanup EXIT
cp "$share/Gyre.dat" "$work/"
"$xvfb" start "$work/xvfb.state" >/dev/null
# Debian's own Python, where python3-pyatspi installs the bindings.
dbus-run-session -- "$xvfb" run "$work/xvfb.state" -- \
  /usr/bin/python3 "$here/play_turn.py" "$game" "$work"
