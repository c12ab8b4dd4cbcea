#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Starwick and starts it on the demonstration set-up:
# data/demo is copied with the program's data files into a fresh working directory
# ($STARWICK_DEMO_DIR, or build/demo), its events are moved to the present, and the program
# opens there. The working directory holds what a user's would:
#   Starwick.ini, Events.dat, OW.dat            the demo's settings, events and an export to import
#   Planet.dat, Star.dat, StarNames.dat, Starwick.ico
#   Occult 4/sites/Demo.site                    a site file, as Occult keeps them
#   Occult 4/Resource Files/Tycho2.inx, .bin    the demonstration star catalogue
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build="${STARWICK_BUILD_DIR:-build}"
demo="${STARWICK_DEMO_DIR:-$build/demo}"

rm -rf "$demo"
mkdir -p "$demo/Occult 4/sites" "$demo/Occult 4/Resource Files"
cp data/Planet.dat data/Star.dat data/StarNames.dat data/Starwick.ico "$demo/"
cp data/demo/Starwick.ini data/demo/Events.dat data/demo/OW.dat "$demo/"
cp data/demo/sites/*.site "$demo/Occult 4/sites/"
cp data/demo/catalog/Tycho2.inx data/demo/catalog/Tycho2.bin "$demo/Occult 4/Resource Files/"
"$build/tools/demo_events" "$demo"

echo "Starwick on the demonstration set-up in $demo"
exec "$build/src/gui/starwick" --dir "$demo"
