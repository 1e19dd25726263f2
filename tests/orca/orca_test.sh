#!/usr/bin/env bash
# What a blind player hears: the game played with real keys under Orca, the
# screen reader, on a private desktop with a window manager; hear_play.py
# reads what Orca says from its debug log.
# Usage: orca_test.sh GAME SHARE_DIR SAVED_GAME
set -euo pipefail
game=${1:?the game program}
share=${2:?the folder of the shipped data file}
saved=${3:?a saved game one turn from solved}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
cleanup() {
  # GYRE_KEEP_WORK=1 keeps Orca's whole log for a look.
  if [[ -n ${GYRE_KEEP_WORK:-} ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
mkdir "$work/game"
cp "$share/Gyre.dat" "$share/Gyre.rtf" "$work/game/"
cp "$saved" "$work/game/near-win.gyrandel"
# Debian's own Python, where Orca and python3-pyatspi live.
"$here/../desktop/private_desktop.sh" "$work" -- \
  /usr/bin/python3 "$here/hear_play.py" "$game" "$work" || {
  status=$?
  # What Orca said, for the reader of a failure.
  grep -h "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null | tail -40 || true
  exit $status
}
