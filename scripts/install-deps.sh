#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-urw-base35
  clang libclang-rt-14-dev llvm clang-format
  clang-19 libc++-19-dev libc++abi-19-dev
  desktop-file-utils shared-mime-info file groff-base gzip dpkg-dev lintian
  appstream libxml2-utils python3-debian
  xvfb libx11-dev libxtst-dev
  weston qt6-wayland
  at-spi2-core python3-pyatspi dbus
  orca openbox speech-dispatcher xdotool
  locales
  emscripten googletest
  chromium nodejs
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm for the web page's packages: Debian's own package where node is
# Debian's, nothing where the node installed brings its npm along.
if ! command -v npm >/dev/null; then
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends npm
fi

# A Turkish locale, for the tests that entry names are found under it
# ('I' is not the capital of 'i' there).
if ! grep -qix 'tr_TR.utf8' <(locale -a 2>/dev/null); then
  "${sudo[@]}" localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi
