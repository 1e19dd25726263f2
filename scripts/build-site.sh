#!/usr/bin/env bash
# Builds the web version into build-web/site/: a folder of static files,
# index.html at its root, that any static web server can publish.
#   scripts/build-site.sh
# The core is compiled with Debian's emscripten (build-web/), the page's
# TypeScript bundled with the npm packages of web/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v emcmake >/dev/null && command -v npm >/dev/null || scripts/install-deps.sh
# Debian's emscripten finds its node modules there when node is not
# Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

step() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 60 "$log"; echo "failed: $* (log: $log)"; exit 1; }
}

mkdir -p build-web
# The page's packages, exactly as the lock file names them.
if [[ ! -f web/node_modules/.package-lock.json || web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  step build-web/npm.log npm ci --prefix web --no-audit --no-fund
fi
if [[ ! -f build-web/CMakeCache.txt ]]; then
  step build-web/configure.log emcmake cmake -S web -B build-web
fi
step build-web/module.log cmake --build build-web --target gyrandel_core -j2
step build-web/typecheck.log node web/node_modules/typescript/bin/tsc -p web
step build-web/site.log node web/build.mjs build-web/bin build-web/site
echo "The site is in build-web/site/"
