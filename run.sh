#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

# The game reads and writes Gyre.dat in its current folder: it runs from a
# per-user folder that keeps the player's settings between builds.
work="${XDG_DATA_HOME:-$HOME/.local/share}/gyrandel"
mkdir -p "$work"
for f in Gyre.dat Gyre.rtf book.ico; do
  if [[ -f "build/share/$f" && ! -e "$work/$f" ]]; then
    cp "build/share/$f" "$work/$f"
  fi
done
if [[ -x build/bin/gyrandel ]]; then
  cd "$work"
  exec "$OLDPWD/build/bin/gyrandel" "$@"
fi
echo "Built; the working folder is $work"
