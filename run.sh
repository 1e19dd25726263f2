#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

# The game reads and writes Gyre.dat in its current folder. The installed
# launcher keeps the per-user folder (${XDG_DATA_HOME:-~/.local/share}/gyrandel,
# the player's settings live there) and copies the shipped files in when they
# are absent; here it is pointed at this build's program and files.
if [[ -x build/bin/gyrandel && -x build/packaging/gyrandel ]]; then
  GYRANDEL_SHARE_DIR="$PWD/build/share" GYRANDEL_PROGRAM="$PWD/build/bin/gyrandel" \
    exec build/packaging/gyrandel "$@"
fi
echo "Built, but build/bin/gyrandel or its launcher build/packaging/gyrandel is missing" >&2
exit 1
