#!/usr/bin/env bash
# The Windows build's tests under wine64, after building what is missing: the Windows build
# and its installer (package.sh), and Linux's build/, which the comparisons need:
#  1. every test program of build-win/ (ctest, wine as the emulator; the window tests on Qt's
#     offscreen platform);
#  2. Linux's command-line tests (test_cli) against the Windows starwick-cli.exe under wine:
#     the mount tests drive Linux's indiserver with the telescope simulator from it, the others
#     its commands on the demonstration set-up; those that need Linux-only programs
#     (astrometry.net's solve-field, the POSIX shell's ulimit, the Linux install) are left out;
#  3. solve --json of every event of the demonstration set-up: the same text under wine as on
#     Linux, to the last digit;
#  4. a silent install of the installer into a fresh wine prefix, the
#     installed starwick-cli.exe on the demonstration set-up, and the installed starwick.exe
#     under Xvfb, its main window looked for by name.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
cd "$repo"
bash "$here/package.sh"
bash scripts/build.sh
win="${STARWICK_WIN_BUILD_DIR:-build-win}"
linux="${STARWICK_BUILD_DIR:-build}"
wine_env
step() { echo "== $1 ($(date +%T))"; }

step "test programs under wine"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$win" --output-on-failure --timeout 900

step "command-line tests against starwick-cli.exe"
export STARWICK_CLI_COMMAND="bash $here/wine-run.sh $repo/$win/src/starwick-cli.exe"
# Left out: the frame check (solve-field), the install tests (Linux's install), the full disk
# of the printing test (the shell's ulimit) and the import run as root (POSIX owners).
"$linux/tests/test_cli" --gtest_brief=1 --gtest_filter='-CheckCommand.*:Installed*:PrintCommands.SheetsCutOffPartWayLeaveTheOldFile:DemoDir.AnImportRunAsRootKeepsTheUsersFile'
unset STARWICK_CLI_COMMAND

step "solve --json: Windows and Linux to the last digit"
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
cp data/Planet.dat data/Star.dat data/StarNames.dat data/Starwick.ico data/demo/Starwick.ini \
  data/demo/Events.dat "$demo/"
mkdir -p "$demo/Occult 4/sites" "$demo/Occult 4/Resource Files"
cp data/demo/sites/*.site "$demo/Occult 4/sites/"
cp data/demo/catalog/Tycho2.inx data/demo/catalog/Tycho2.bin "$demo/Occult 4/Resource Files/"
now=2025-06-01T12:00:00
events=$("$linux/src/starwick-cli" events --dir "$demo" --now "$now" | wc -l)
[ "$events" -gt 0 ] || { echo "the demonstration set-up lists no events" >&2; exit 1; }
for n in $(seq 1 "$events"); do
  for mode in altaz equatorial goto; do
    args=(solve --dir "$demo" --now "$now" --event "$n" --mode "$mode" --all-sites --json)
    set +e
    lin=$("$linux/src/starwick-cli" "${args[@]}" 2>&1); lin_rc=$?
    wn=$(bash "$here/wine-run.sh" "$win/src/starwick-cli.exe" "${args[@]}" 2>&1); wn_rc=$?
    set -e
    if [ "$lin" != "$wn" ] || [ "$lin_rc" != "$wn_rc" ]; then
      echo "solve differs for event $n, $mode (exit $lin_rc on Linux, $wn_rc under wine):" >&2
      diff <(echo "$lin") <(echo "$wn") >&2 || true
      exit 1
    fi
  done
done
echo "solve --json: $events events, all three modes, identical"

version=$(sed -n 's/^project(Starwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup="$win/starwick-setup-$version.exe"
[ -f "$setup" ] || { echo "package.sh made no installer $setup" >&2; exit 1; }

step "silent install into a fresh wine prefix"
prefix=$(mktemp -d)
trap 'rm -rf "$demo" "$prefix"; WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true' EXIT
export WINEPREFIX="$prefix" WINEPATH=""
"$wine64" wineboot --init >/dev/null 2>&1
"$wine64" "$setup" /S '/D=C:\Starwick'
"$wineserver" -w
installed="$prefix/drive_c/Starwick"
for f in starwick.exe starwick-cli.exe starwick-tycho2.exe Qt6Core.dll platforms/qwindows.dll \
         Planet.dat Star.dat fonts/DejaVuSans.ttf fonts/NimbusRoman-Regular.otf uninstall.exe; do
  [ -f "$installed/$f" ] || { echo "the install lacks $f" >&2; exit 1; }
done

step "the installed starwick-cli.exe on the demonstration set-up"
out=$("$wine64" 'C:\Starwick\starwick-cli.exe' solve --dir "$demo" --now "$now" --event 1 --json | tr -d '\r')
[ "$out" = "$("$linux/src/starwick-cli" solve --dir "$demo" --now "$now" --event 1 --json)" ] ||
  { echo "the installed starwick-cli gives other values: $out" >&2; exit 1; }

step "the installed starwick.exe under Xvfb"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$demo" "$prefix"' EXIT
sleep 2
DISPLAY="$display" "$wine64" 'C:\Starwick\starwick.exe' --dir "$demo" >/dev/null 2>&1 &
program=$!
found=""
for _ in $(seq 1 60); do
  if DISPLAY="$display" xdotool search --name '^Starwick' >/dev/null 2>&1; then found=1; break; fi
  sleep 1
done
DISPLAY="$display" xdotool search --name '.' getwindowname %@ 2>/dev/null | sed 's/^/  window: /' || true
kill "$program" 2>/dev/null || true
WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true
[ -n "$found" ] || { echo "the installed starwick.exe opened no main window" >&2; exit 1; }

step "the silent uninstall leaves a file of the user's"
echo "my notes" >"$installed/notes.txt"
WINEPREFIX="$prefix" "$wine64" 'C:\Starwick\uninstall.exe' /S
WINEPREFIX="$prefix" "$wineserver" -w
for f in starwick.exe Qt6Core.dll platforms/qwindows.dll fonts/DejaVuSans.ttf uninstall.exe; do
  [ ! -e "$installed/$f" ] || { echo "the uninstall left $f" >&2; exit 1; }
done
[ "$(cat "$installed/notes.txt" 2>/dev/null)" = "my notes" ] ||
  { echo "the uninstall removed a file it had not installed" >&2; exit 1; }
echo "Windows tests passed"
