#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"

# ./run.sh --web: the game in a browser. Builds the site into
# build-web/site/ and serves it here until stopped (Ctrl+C).
if [[ ${1:-} == --web ]]; then
  scripts/build-site.sh
  echo "Gyrandel in the browser: http://127.0.0.1:8080/ (Ctrl+C stops it)"
  exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
fi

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
