#!/usr/bin/env bash
# The game as a screen reader finds it: the game in a fresh folder with the
# shipped data file, on a private desktop, and play_turn.py reading its tree
# and playing one turn over AT-SPI.
# Usage: atspi_test.sh GAME SHARE_DIR
set -euo pipefail
game=${1:?the game program}
share=${2:?the folder of the shipped data file}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$share/Gyre.dat" "$work/"
# Debian's own Python, where python3-pyatspi installs the bindings.
"$here/../desktop/private_desktop.sh" "$work" -- \
  /usr/bin/python3 "$here/play_turn.py" "$game" "$work"
