#!/usr/bin/env bash
# Installs the built Starwick into a temporary prefix and runs the installed starwick-cli
# from an empty directory, as a user without the source tree runs it: its data files must
# come from the prefix's share/starwick and its working directory must be the user's data
# directory. Then, on a clean machine (CI=true) or with STARWICK_CHECK_DEB=1, builds the
# Debian package and checks that it installs and removes cleanly (as root or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${STARWICK_BUILD_DIR:-build}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/starwick-cli bin/starwick-tycho2 share/starwick/Planet.dat share/starwick/Star.dat share/starwick/StarNames.dat \
         share/starwick/Constellations.dat \
         share/starwick/Starwick.ico; do
  [ -e "$tmp/prefix/$f" ] || fail "$f was not installed"
done
if [ -e "$tmp/prefix/bin/starwick" ]; then
  for f in share/applications/starwick.desktop share/icons/hicolor/48x48/apps/starwick.png \
           share/icons/hicolor/scalable/apps/starwick.svg; do
    [ -e "$tmp/prefix/$f" ] || fail "$f was not installed"
  done
  QT_QPA_PLATFORM=none "$tmp/prefix/bin/starwick" --version | grep -q '^starwick ' || fail "starwick --version"
fi

"$tmp/prefix/bin/starwick-tycho2" --help | grep -q 'I/259' || fail "starwick-tycho2 --help"

# A user with an empty home, in an empty directory.
mkdir "$tmp/home" "$tmp/empty"
(cd "$tmp/empty" && HOME="$tmp/home" XDG_DATA_HOME="" "$tmp/prefix/bin/starwick-cli" \
  ephemeris --jd 2461389.9 --lat 34.2 --lon -118.1 >"$tmp/ephemeris.json") || fail "the installed starwick-cli ephemeris failed"
grep -q '"moon"' "$tmp/ephemeris.json" || fail "the installed starwick-cli ephemeris printed no Moon"
[ -d "$tmp/home/.local/share/Starwick" ] || fail "the user's data directory was not made"
[ -z "$(ls -A "$tmp/empty")" ] || fail "starwick-cli wrote into the directory it was started from"
echo "install check: the installed starwick-cli works from an empty directory"

if [ "${CI:-}" = true ] || [ "${STARWICK_CHECK_DEB:-}" = 1 ]; then
  (cd "$build" && cpack -G DEB >/dev/null)
  deb="$(ls "$build"/starwick_*.deb | head -n 1)"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "install check: $deb depends on: $(dpkg-deb -f "$deb" Depends)"
  $sudo dpkg -i "$deb" >/dev/null
  (cd "$tmp/empty" && HOME="$tmp/home" /usr/bin/starwick-cli ephemeris --jd 2461389.9 --lat 34.2 --lon -118.1 \
    | grep -q '"moon"') || fail "starwick-cli of the package failed"
  [ -e /usr/share/applications/starwick.desktop ] || fail "the package holds no desktop entry"
  $sudo dpkg -r starwick >/dev/null
  [ ! -e /usr/bin/starwick-cli ] && [ ! -e /usr/share/starwick ] || fail "dpkg -r left files behind"
  echo "install check: the Debian package installs and removes cleanly"
fi
