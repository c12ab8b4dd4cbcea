#!/usr/bin/env bash
# record-outputs.sh OUTDIR
#
# Records what starwick-cli gives on the demonstration set-up, so that two builds can be
# compared (scripts/compare-outputs.sh): `solve` (text and JSON) for every event, site and
# mode, `sites` for every event and site, the charts of every event in each mode and scale
# (PNG and JSON), the alignment sheets (PDF, rendered page by page with pdftoppm), the sheets
# of the whole demonstration period, and the drift corridor (PNG, and the PDF rendered).
#
# The working directory is a fresh copy of data/demo with its stored dates (not moved to the
# present) and every command runs with the same fixed clock, so the same build gives the same
# files. Each command's exit code and standard error are kept beside its output.
# Uses the build in $STARWICK_BUILD_DIR (default build/).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
cd "$(dirname "$0")/.."
build="${STARWICK_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
cli="$build/src/starwick-cli"
[ -x "$cli" ] || { echo "$0: no $cli; build first (scripts/build.sh)" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "$0: pdftoppm is needed (poppler-utils)" >&2; exit 2; }

out="$1"
rm -rf "$out"
mkdir -p "$out"/{solve,sites,chart,sheet,corridor}
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
demo="$work/demo"
mkdir -p "$demo/Occult 4/sites" "$demo/Occult 4/Resource Files"
cp data/Planet.dat data/Star.dat data/StarNames.dat data/Starwick.ico "$demo/"
cp data/demo/Starwick.ini data/demo/Events.dat data/demo/OW.dat "$demo/"
cp data/demo/sites/*.site "$demo/Occult 4/sites/"
cp data/demo/catalog/Tycho2.inx data/demo/catalog/Tycho2.bin "$demo/Occult 4/Resource Files/"

now="--now 2025-01-06T12:00:00"   # the first stored event three days before, the others to come
common=(--dir "$demo" $now)

# run NAME COMMAND...: the command's standard output into NAME, its standard error into
# NAME.err and its exit code into NAME.rc.
run() {
  local name="$1"; shift
  set +e
  "$cli" "$@" >"$name" 2>"$name.err"
  echo $? >"$name.rc"
  set -e
}

# render PDF PREFIX: every page of PDF as PREFIX-N.png (a PDF's own bytes carry its date).
render() {
  if [ -s "$1" ]; then pdftoppm -r 60 -png "$1" "$2"; rm -f "$1"; fi
}

run "$out/events.txt" events "${common[@]}"
events=$(grep -c . "$out/events.txt" || true)
[ "$events" -gt 0 ] || { echo "$0: no events listed" >&2; exit 1; }

for e in $(seq 1 "$events"); do
  # The sites of the event: site K exists until the command says there is none.
  sites=0
  while [ "$sites" -lt 20 ] &&
        ! { "$cli" sites "${common[@]}" --event "$e" --site "$sites" 2>&1 >/dev/null || true; } | grep -q "has no site"; do
    sites=$((sites + 1))
  done
  run "$out/sites/e$e.txt" sites "${common[@]}" --event "$e"
  for k in $(seq 0 $((sites - 1))); do
    run "$out/sites/e$e-s$k.txt" sites "${common[@]}" --event "$e" --site "$k"
    for mode in altaz equatorial goto; do
      run "$out/solve/e$e-s$k-$mode.txt" solve "${common[@]}" --event "$e" --site "$k" --mode "$mode"
      run "$out/solve/e$e-s$k-$mode.json" solve "${common[@]}" --event "$e" --site "$k" --mode "$mode" --json
    done
  done
  # The site nearest home, and the choices of time and form, on the event's default site.
  for mode in altaz equatorial goto; do
    run "$out/solve/e$e-home-$mode.json" solve "${common[@]}" --event "$e" --mode "$mode" --json
  done
  run "$out/solve/e$e-home-altaz-azimuth-turns.txt" solve "${common[@]}" --event "$e" --axis azimuth --form turns
  run "$out/solve/e$e-home-altaz-day-1.json" solve "${common[@]}" --event "$e" --day-offset -1 --json
  run "$out/solve/e$e-home-equatorial-fields.txt" solve "${common[@]}" --event "$e" --mode equatorial --form fields
  run "$out/solve/e$e-home-goto-halt.json" solve "${common[@]}" --event "$e" --mode goto --halt 18:00:00 --json
  run "$out/solve/e$e-home-goto-halt-day-1.txt" solve "${common[@]}" --event "$e" --mode goto --halt 18:00:00 --day-offset -1

  for mode in altaz equatorial goto; do
    for scale in 32 8 2 0.5; do
      base="$out/chart/e$e-$mode-$scale"
      run "$base.json" chart "${common[@]}" --event "$e" --mode "$mode" --scale "$scale" --json
      run "$base.png.out" chart "${common[@]}" --event "$e" --mode "$mode" --scale "$scale" --png "$base.png"
    done
  done
  run "$out/chart/e$e-altaz-8-target-toggles.json" chart "${common[@]}" --event "$e" --scale 8 --centre target \
    --toggle eqgrid --toggle algrid --toggle telframe --toggle ccdframe --json

  for mode in altaz equatorial; do
    for scale in 32 8; do
      base="$out/sheet/e$e-$mode-$scale"
      run "$base.out" sheet "${common[@]}" --event "$e" --mode "$mode" --scale "$scale" --pdf "$base.pdf"
      render "$base.pdf" "$base"
    done
  done

  base="$out/corridor/e$e"
  run "$base.out" corridor "${common[@]}" --event "$e" --png "$base.png" --pdf "$base.pdf"
  render "$base.pdf" "$base"
  run "$base-2h-alignment.out" corridor "${common[@]}" --event "$e" --hours 2 --from-alignment --pdf "$base-2h-alignment.pdf"
  render "$base-2h-alignment.pdf" "$base-2h-alignment"
done

run "$out/sheet/period.out" sheets "${common[@]}" --from 2025-01-01 --days 45 --pdf "$out/sheet/period.pdf"
render "$out/sheet/period.pdf" "$out/sheet/period"

# Messages that name an output file name it from the recording's directory.
find "$out" -name '*.out' -exec sed -i "s|$out|OUTDIR|g" {} +

echo "recorded $(find "$out" -type f | wc -l) files of $events events in $out"
