#!/usr/bin/env bash
# Installs a build into a temporary prefix and starts the installed launcher
# with a temporary home, the way a player's desktop would start it. Checks
# the desktop metadata there, then makes the Debian package from a build of
# its own (SOURCE_DIR/build-deb, compiled with dpkg-buildflags' hardening),
# has lintian look at it and starts the game from it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
#
# The game runs until its window closes, so each start runs in the
# background: the test waits until the launcher has become the installed
# program, running in the player's folder on Qt's offscreen platform, sees
# that it stays up, and then ends it.
set -euo pipefail

build=${1:?usage: install_test.sh BUILD_DIR SOURCE_DIR}
source_dir=${2:?usage: install_test.sh BUILD_DIR SOURCE_DIR}
tmp=$(mktemp -d)
game_pid=
cleanup() {
  if [[ -n $game_pid ]]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# A failure after which the rest cannot be checked.
abort() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
  abort "cmake --install: $(cat "$tmp/install.log")"
# A game's folders: the command in games/, the programs in lib/games/, the
# data in share/games/, the help text where help is looked up.
launcher_dir=games
program_dir=lib/games/gyrandel
program=$(readlink -f "$prefix/$program_dir/gyrandel")
gyredat=$prefix/$program_dir/gyredat
# The installed copies that the launcher hands the player, by name.
declare -A shipped=([Gyre.dat]=share/games/gyrandel/Gyre.dat
                    [Gyre.rtf]=share/help/C/gyrandel/Gyre.rtf
                    [book.ico]=share/games/gyrandel/book.ico)

# ---- what the install puts where
for f in $launcher_dir/gyrandel $program_dir/gyrandel $program_dir/gyredat; do
  [[ -f $prefix/$f && -x $prefix/$f ]] || fail "$f is not an installed program"
done
metainfo_name=org.example.gyrandel.metainfo.xml
for f in "${shipped[@]}" share/applications/gyrandel.desktop \
         share/icons/hicolor/scalable/apps/gyrandel.svg share/man/man6/gyrandel.6.gz \
         share/metainfo/$metainfo_name share/doc/gyrandel/copyright \
         share/doc/gyrandel/changelog.Debian.gz; do
  [[ -s $prefix/$f ]] || fail "$f is missing or empty"
done
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/gyrandel.png
  description=$(file -b "$icon" 2>&1)
  [[ $description == "PNG image data, $size x $size,"*RGBA* ]] ||
    fail "theme icon at $size: $description"
done

# ---- the desktop entry: valid, and naming the installed launcher and icon
desktop=$prefix/share/applications/gyrandel.desktop
command -v desktop-file-validate >/dev/null ||
  abort "desktop-file-validate is missing (scripts/install-deps.sh installs it)"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -q '^Categories=Game;LogicGame;$' "$desktop" || fail "desktop entry categories"
while IFS= read -r exec_line; do
  command_word=${exec_line#Exec=}
  command_word=${command_word%% *}
  [[ -x $prefix/$launcher_dir/$command_word ]] ||
    fail "desktop entry runs '$command_word', not installed"
done < <(grep '^Exec=' "$desktop")
grep -q '^Exec=gyrandel -h$' "$desktop" || fail "desktop entry has no help-only action"
grep -q '^Exec=gyrandel %f$' "$desktop" || fail "desktop entry does not open a saved game it is given"

# ---- saved games: a file type of their own, opened by the game
mime=$prefix/share/mime/packages/gyrandel.xml
grep -q '^MimeType=application/x-gyrandel-game;$' "$desktop" ||
  fail "desktop entry does not name the saved games' type"
command -v update-mime-database >/dev/null ||
  abort "update-mime-database is missing (scripts/install-deps.sh installs it)"
mkdir -p "$tmp/mime/packages"
cp "$mime" "$tmp/mime/packages/" || fail "the saved games' type is not installed"
update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 ||
  fail "update-mime-database rejects the saved games' type: $(cat "$tmp/mime.log")"
grep -qx 'application/x-gyrandel-game:\*.gyrandel' "$tmp/mime/globs" ||
  fail "saved games are not known by their extension"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $prefix/share/icons/hicolor/48x48/apps/$icon_name.png ]] ||
  fail "desktop entry icon '$icon_name' is not in the theme"

# ---- the manual page formats without a warning
man_warnings=$(gzip -dc "$prefix/share/man/man6/gyrandel.6.gz" | groff -man -ww -z 2>&1) ||
  fail "groff cannot format the manual page"
[[ -z $man_warnings ]] || fail "manual page warnings: $man_warnings"

# ---- the software-centre listing
for tool in appstreamcli xmllint /usr/bin/python3; do
  command -v "$tool" >/dev/null || abort "$tool is missing (scripts/install-deps.sh installs it)"
done
metainfo=$prefix/share/metainfo/$metainfo_name
appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/validate.log" 2>&1 ||
  fail "appstreamcli rejects the metainfo: $(cat "$tmp/validate.log")"
# The tree check also sees whether the desktop entry it launches is there.
appstreamcli validate-tree --no-net "$prefix" >"$tmp/validate.log" 2>&1 ||
  fail "appstreamcli rejects the installed tree: $(cat "$tmp/validate.log")"
xmllint --noout "$metainfo" || abort "the metainfo is not well-formed XML"
meta() { xmllint --xpath "$1" "$metainfo"; }
launchable=$(meta 'string(/component/launchable[@type="desktop-id"])')
[[ $launchable == gyrandel.desktop ]] || fail "metainfo launches '$launchable'"
[[ $(meta 'string(/component/project_license)') == MIT ]] || fail "metainfo licence is not MIT"
[[ $(meta 'string(/component/provides/binary)') == gyrandel ]] ||
  fail "metainfo does not provide the gyrandel command"
homepage=$(meta 'string(/component/url[@type="homepage"])')
# The id is the home page's domain reversed.
domain=${homepage#https://}
domain=${domain%%/*}
reversed=$(tr . '\n' <<<"$domain" | tac | paste -sd .)
[[ $(meta 'string(/component/id)') == "$reversed" ]] ||
  fail "metainfo id is not the reversed domain $reversed of $homepage"
# Each screenshot is published from the repository's folder under its own
# name, and the size the listing gives is that file's.
screenshot_dir=$source_dir/docs/screenshots
count=$(meta 'count(/component/screenshots/screenshot/image)')
((count > 0)) || fail "metainfo has no screenshots"
for ((i = 1; i <= count; i++)); do
  image="(/component/screenshots/screenshot/image)[$i]"
  url=$(meta "string($image)")
  [[ $url == "${homepage}screenshots/"*.png ]] || fail "screenshot address $url"
  png=$screenshot_dir/${url##*/}
  if [[ ! -f $png ]]; then
    fail "screenshot ${url##*/} is not in $screenshot_dir"
    continue
  fi
  size="$(meta "string($image/@width)") x $(meta "string($image/@height)")"
  [[ $(file -b "$png") == "PNG image data, $size,"* ]] ||
    fail "screenshot ${url##*/}: the metainfo says $size, the file is $(file -b "$png")"
done

# ---- the copyright file
/usr/bin/python3 "$source_dir/tests/install/check_copyright.py" \
  "$prefix/share/doc/gyrandel/copyright" "$source_dir/LICENSE" "$homepage" ||
  fail "the installed copyright file"

[[ $failures -eq 0 ]] || abort "$failures problem(s) in the installed files"

# ---- the Debian package, from a build compiled as a Debian package is
# The package's build is the sources with dpkg-buildflags' hardening added,
# the program alone (no tests, no benchmarks): build-deb beside the sources,
# as README.md makes it. It depends on the sources only, so the runs from
# every tested build (the sanitizer one too) share it, one at a time, and
# after its first run only what changed is compiled again. A new one takes
# the tested build's generator and compiler launcher.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
package_build=$source_dir/build-deb
mkdir -p "$package_build"
exec {package_lock}>"$package_build/.install-test.lock"
flock "$package_lock"
package_config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRE_DEB_BUILDFLAGS=ON
                -DGYRE_WITH_TESTS=OFF -DGYRE_WITH_BENCH=OFF)
if [[ ! -f $package_build/CMakeCache.txt ]]; then
  package_config+=(-G "$(cache_value CMAKE_GENERATOR)")
  compiler_launcher=$(cache_value CMAKE_CXX_COMPILER_LAUNCHER)
  [[ -z $compiler_launcher ]] ||
    package_config+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$compiler_launcher")
fi
cmake -S "$source_dir" -B "$package_build" "${package_config[@]}" >"$tmp/package-build.log" 2>&1 ||
  abort "configuring the package build: $(cat "$tmp/package-build.log")"
cmake --build "$package_build" -j"$(nproc)" >>"$tmp/package-build.log" 2>&1 ||
  abort "the package build: $(tail -n 40 "$tmp/package-build.log")"
# Every compile there carries dpkg-buildflags' flags (lintian sees the
# linker's in the binaries, but not every compiler flag).
deb_flags=$(cd "$source_dir" && DEB_BUILD_MAINT_OPTIONS=hardening=+all \
  dpkg-buildflags --get CPPFLAGS && DEB_BUILD_MAINT_OPTIONS=hardening=+all \
  dpkg-buildflags --get CXXFLAGS)
/usr/bin/python3 - "$package_build/compile_commands.json" $deb_flags <<'PYTHON' ||
import json, shlex, sys
commands = json.load(open(sys.argv[1]))
missing = {c["file"]: [f for f in sys.argv[2:] if f not in shlex.split(c["command"])]
           for c in commands}
missing = {f: m for f, m in missing.items() if m}
assert commands and not missing, list(missing.items())[:3]
PYTHON
  fail "the package build does not compile everything with dpkg-buildflags' flags"

# For a Makefile build cpack first runs its "preinstall" step, which builds
# every target again; naming the Ninja generator, which has no such step,
# takes it straight to the install rules of what was just built.
cpack -G DEB -B "$tmp/deb" -D CPACK_CMAKE_GENERATOR=Ninja \
  --config "$package_build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
  abort "cpack: $(cat "$tmp/cpack.log")"
debs=("$tmp"/deb/gyrandel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || abort "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -c "$deb" >"$tmp/deb.list"
for f in ./usr/share/doc/gyrandel/copyright ./usr/share/metainfo/$metainfo_name; do
  mode=$(awk -v f="$f" '$6 == f { print $1 }' "$tmp/deb.list")
  [[ $mode == -rw-r--r-- ]] || fail "the package has no plain readable $f (mode '$mode')"
done
dpkg-deb -x "$deb" "$tmp/deb/root"
/usr/bin/python3 "$source_dir/tests/install/check_copyright.py" \
  "$tmp/deb/root/usr/share/doc/gyrandel/copyright" "$source_dir/LICENSE" "$homepage" ||
  fail "the packaged copyright file"
cmp -s "$metainfo" "$tmp/deb/root/usr/share/metainfo/$metainfo_name" ||
  fail "the packaged metainfo is not the installed one"
[[ $(dpkg-deb -f "$deb" Homepage) == "$homepage" ]] ||
  fail "package home page $(dpkg-deb -f "$deb" Homepage) is not the metainfo's $homepage"
# The newest release listed is the version being packaged, which has a
# Debian revision; the changelog's newest entry names that version.
version=$(dpkg-deb -f "$deb" Version)
release=$(meta 'string(/component/releases/release[1]/@version)')
[[ $version == "$release"-* && ${version#"$release"-} =~ ^[0-9]+$ ]] ||
  fail "package version $version is not the metainfo's release $release with a revision"
changelog_version=$(gzip -dc "$tmp/deb/root/usr/share/doc/gyrandel/changelog.Debian.gz" |
  dpkg-parsechangelog -l - -S Version) || fail "the packaged changelog cannot be read"
[[ $changelog_version == "$version" ]] ||
  fail "the changelog's newest entry is $changelog_version, the package is $version"
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] ||
  fail "the package does not recommend Qt's Wayland plugin (qt6-wayland)"

# lintian: no error and no warning. Of its informational notes only these
# are expected; any other one is a new problem:
expected_notes=(
  # Its one call that _FORTIFY_SOURCE could check, reading one byte into a
  # one-byte buffer, is proven safe at compile time and needs no check.
  "hardening-no-fortify-functions [usr/lib/games/gyrandel/gyrandel]"
  # It reads its files with read() into a string's buffer, whose size the
  # compiler cannot see (each read is bounded by the room left in it), and
  # its copies are the string's own: none is a call the checks can take.
  "hardening-no-fortify-functions [usr/lib/games/gyrandel/gyredat]"
)
command -v lintian >/dev/null || abort "lintian is missing (scripts/install-deps.sh installs it)"
# Its status is 1 for an error found, 2 when it could not look at all.
status=0
lintian --display-info --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
((status <= 1)) || abort "lintian did not run (status $status): $(cat "$tmp/lintian.log")"
while IFS= read -r line; do
  note=${line#I: gyrandel: }
  if [[ $line != I:* ]] || ! printf '%s\n' "${expected_notes[@]}" | grep -qxF -- "$note"; then
    fail "lintian: $line"
  fi
done < <(grep -E '^[A-Z]: ' "$tmp/lintian.log")

[[ $failures -eq 0 ]] || abort "$failures problem(s) in the installed files or the package"

# ---- starting the launcher
home=$tmp/home
mkdir -p "$home"

# start_game WORK_DIR [ENV=VALUE...] -- [ARGS...]: starts the installed
# launcher and waits until the program runs in WORK_DIR with the offscreen
# platform loaded and is still up a moment later.
start_game() {
  local work_dir
  work_dir=$(readlink -m "$1")
  shift
  local settings=()
  while [[ $1 != -- ]]; do
    settings+=("$1")
    shift
  done
  shift
  env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "${settings[@]}" \
    "$prefix/$launcher_dir/gyrandel" "$@" >"$tmp/game.log" 2>&1 &
  game_pid=$!
  local deadline=$((SECONDS + 90))
  until [[ $(readlink "/proc/$game_pid/exe" 2>/dev/null) == "$program" &&
           $(readlink "/proc/$game_pid/cwd" 2>/dev/null) == "$work_dir" ]] &&
        grep -q libqoffscreen "/proc/$game_pid/maps" 2>/dev/null; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      local status=0
      wait "$game_pid" || status=$?
      game_pid=
      abort "the launcher ended (status $status) before the game ran: $(cat "$tmp/game.log")"
    fi
    ((SECONDS < deadline)) || abort "the game did not start in $work_dir within 90 s"
    sleep 0.1
  done
  # A data file the game cannot use ends it right after Qt is up.
  sleep 1
  kill -0 "$game_pid" 2>/dev/null ||
    abort "the game ended by itself at start-up: $(cat "$tmp/game.log")"
}

stop_game() {
  kill "$game_pid" 2>/dev/null || abort "the game ended before it was stopped"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# identity FILE: changes whenever the file is written anew or replaced.
identity() { stat -c '%i %Y %s' "$1"; }

# First start: the folder is made and the shipped files are copied in.
work=$home/.local/share/gyrandel
start_game "$work" --
stop_game
for f in "${!shipped[@]}"; do
  cmp -s "$prefix/${shipped[$f]}" "$work/$f" || fail "first start: $f is not the shipped copy"
  [[ -w $work/$f ]] || fail "first start: $f is not writable by the player"
done
[[ -z $(find "$work" -name '.*' -type f) ]] || fail "first start left a partial copy"

# The data file's SMOOTH setting. Decoded into a file first: a reader that
# stops at its match (grep -q) would leave a decoder still writing to die of
# SIGPIPE, which pipefail takes for a failure when the program is slow.
smooth_in() {
  "$gyredat" decode "$1" >"$tmp/decoded.txt" || abort "gyredat cannot decode $1"
  sed -n 's/^SMOOTH=//p' "$tmp/decoded.txt"
}
# The player's settings: change one in the working data file.
smooth=$(smooth_in "$work/Gyre.dat")
[[ $smooth =~ ^[0-9]+$ ]] || abort "no SMOOTH setting in the data file"
changed=$((smooth + 5))
"$gyredat" decode "$work/Gyre.dat" >"$tmp/decoded.txt"
sed "s/^SMOOTH=.*/SMOOTH=$changed/" "$tmp/decoded.txt" >"$tmp/changed.txt"
"$gyredat" encode "$tmp/changed.txt" "$work/Gyre.dat"
[[ $(smooth_in "$work/Gyre.dat") == "$changed" ]] ||
  abort "the setting could not be changed in the data file for the test"
data_before=$(identity "$work/Gyre.dat")
# A help text that an older version left is refreshed, a file the player
# removed is copied again; the others stay as they are.
printf '{\\rtf1 The help of an older version.}' >"$work/Gyre.rtf"
rm "$work/book.ico"

# Second start, with an argument that the launcher hands on: a saved game
# named relative to the folder the player started in, made absolute (the
# game runs in a folder of its own).
cd "$tmp"
start_game "$work" -- "two words.gyrandel"
args=$(tr '\0' '\n' <"/proc/$game_pid/cmdline" | tail -n +2)
[[ $args == "$tmp/two words.gyrandel" ]] || fail "arguments handed on: $(printf '%q ' "$args")"
cd - >/dev/null
stop_game
[[ $(identity "$work/Gyre.dat") == "$data_before" ]] || fail "second start replaced Gyre.dat"
smooth=$(smooth_in "$work/Gyre.dat")
[[ $smooth == "$changed" ]] ||
  fail "the changed setting did not survive the second start: SMOOTH=$smooth, not $changed; the game said: $(cat "$tmp/game.log")"
cmp -s "$prefix/${shipped[Gyre.rtf]}" "$work/Gyre.rtf" ||
  fail "second start did not refresh Gyre.rtf"
cmp -s "$prefix/${shipped[book.ico]}" "$work/book.ico" ||
  fail "second start did not restore book.ico"
help_before=$(identity "$work/Gyre.rtf")

# Third start: help text and icon are the shipped ones already, and are
# left alone. A game number is handed on as it is.
start_game "$work" -- --game 1-1-1-0
args=$(tr '\0' '\n' <"/proc/$game_pid/cmdline" | tail -n +2)
[[ $args == $'--game\n1-1-1-0' ]] || fail "arguments handed on: $(printf '%q ' "$args")"
stop_game
[[ $(identity "$work/Gyre.rtf") == "$help_before" ]] || fail "third start rewrote Gyre.rtf"
[[ $(identity "$work/Gyre.dat") == "$data_before" ]] || fail "third start replaced Gyre.dat"

# --help is answered at once, without a player's folder.
help_home=$tmp/help-home
mkdir -p "$help_home"
help_text=$(env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$help_home" \
  "$prefix/$launcher_dir/gyrandel" --help 2>&1) || fail "the launcher's --help failed: $help_text"
[[ $help_text == "Usage: gyrandel "* ]] || fail "the launcher's --help: $help_text"
[[ -z $(ls -A "$help_home") ]] || fail "--help made the player's folder"

# XDG_DATA_HOME moves the player's folder.
start_game "$tmp/xdg/gyrandel" XDG_DATA_HOME="$tmp/xdg" --
stop_game
cmp -s "$prefix/${shipped[Gyre.dat]}" "$tmp/xdg/gyrandel/Gyre.dat" ||
  fail "XDG_DATA_HOME: no copy of Gyre.dat in $tmp/xdg/gyrandel"

# The packaged game starts as well: its programs stripped and hardened
# (bound at start-up, so a symbol missing would stop it here), its launcher
# finding the files where the package puts them.
prefix=$tmp/deb/root/usr
program=$(readlink -f "$prefix/$program_dir/gyrandel")
home=$tmp/package-home
mkdir -p "$home"
start_game "$home/.local/share/gyrandel" --
stop_game
for f in "${!shipped[@]}"; do
  cmp -s "$prefix/${shipped[$f]}" "$home/.local/share/gyrandel/$f" ||
    fail "packaged game: $f is not the shipped copy"
done

[[ $failures -eq 0 ]] || abort "$failures problem(s)"
echo "install, desktop entry, launcher and package: all checks passed"
