#!/usr/bin/env bash
# Rebuilds the demonstration star catalogue, data/demo/catalog/Tycho2.inx and Tycho2.bin, from
# the real Tycho-2 stars of astrometry.net's index files (Debian packages astrometry.net for
# query-starkd and astrometry-data-tycho2-07, about 90 MB, installed here when missing; the
# build and the tests need neither, as the catalogue is committed). tools/make_demo_catalogue
# (built with the rest) keeps the stars round the demonstration events' declinations.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${STARWICK_BUILD_DIR:-build}"
index=/usr/share/astrometry/index-tycho2-07.littleendian.fits
bash scripts/install-deps.sh astrometry.net astrometry-data-tycho2-07
[ -x "$build/tools/make_demo_catalogue" ] || bash scripts/build.sh
listing="$(mktemp)"
trap 'rm -f "$listing"' EXIT
query-starkd -r 0 -d 0 -R 180 -T "$index" > "$listing" 2>/dev/null
"$build/tools/make_demo_catalogue" "$listing" data/demo/catalog data/demo/Events.dat data/demo/OW.dat
