#!/usr/bin/env bash
# compare-outputs.sh BEFORE AFTER
#
# Compares two recordings of scripts/record-outputs.sh file by file: every file must be
# byte for byte the same, except the JSON of `solve`, whose block of the window's lines was
# renamed from "captions" (keyed by control) to "instructions" (the lines of the chosen mode)
# and "exposure" (the exposure frame's texts). Those blocks are set aside and the rest of
# each JSON object compared exactly; the exposure texts must be the old captions. In the
# JSON of `chart`, each label's "control" (the window's control name, "StarNumber(3)") and
# "caption" became "kind" (what it names, "star_number") and "text", and "plot_caption"
# became "plot_aspect_text": the old names are mapped to the new and the whole compared.
# Exits 0 when nothing else differs, 1 with the differing files listed.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BEFORE AFTER" >&2; exit 2; }
command -v jq >/dev/null || { echo "$0: jq is needed" >&2; exit 2; }
before="$1" after="$2"
status=0
notes="$(mktemp)"
trap 'rm -f "$notes"' EXIT
differ() { echo "differs: $1${2:+ ($2)}"; status=1; }

while IFS= read -r rel; do
  a="$before/$rel" b="$after/$rel"
  if [ ! -e "$b" ]; then differ "$rel" "missing after"; continue; fi
  if cmp -s "$a" "$b"; then continue; fi
  case "$rel" in
    solve/*.json)
      # The window's captions of the old "captions" block now stand as the program's own
      # terms: "instructions" (the Pointing frame's lines of the chosen mode) and "exposure"
      # (the exposure frame's texts). Everything else must be equal.
      rest='del(.captions, .instructions, .exposure)'
      if ! cmp -s <(jq -S "$rest" "$a") <(jq -S "$rest" "$b"); then
        differ "$rel" "outside the renamed blocks"; continue
      fi
      if ! jq -e --slurpfile old "$a" '
            ($old[0].captions // {}) as $c
            | [.exposure.frame, .exposure.initiate, .exposure.delay, .exposure.shutter_open,
               .exposure.expose, .exposure.shutter_close, .exposure.limiting_magnitude]
              == [$c.Frame2, $c["Exposure(0)"], $c["Exposure(1)"], $c["Exposure(2)"],
                  $c["Exposure(3)"], $c["Exposure(4)"], $c.Magnitude]' "$b" >/dev/null; then
        differ "$rel" "the exposure texts are not the old captions"
      fi
      # The lines of the new block that no old caption held (the Goto frame's date and
      # time and its headings were not in the old block): listed, for the reader.
      extra=$(jq -r --slurpfile old "$a" '
            [$old[0].captions // {} | to_entries[] | .value] as $was
            | .instructions[]? | select(. as $l | $was | index([$l]) == null)' "$b")
      [ -z "$extra" ] || printf 'note: %s: instruction lines that were no caption:\n%s\n' "$rel" "$extra" >>"$notes"
      ;;
    chart/*.json)
      renamed='
        def kind: (.control | sub("\\(.*"; "")) as $c
          | {StarNumber: "star_number", StarName: "star_name", PlanetName: "body_name",
             LineTick: "drift_time", ConstName: "constellation", Label55: "sun_altitude",
             AltLabel: "altitude", AzLabel: "azimuth"}[$c]
            // (if $c == "Hor" then (if .caption == "Zenith" then "zenith" else "horizon" end) else $c end);
        if has("plot_caption") then .plot_aspect_text = .plot_caption | del(.plot_caption) else . end
        | .labels |= map({kind: kind, text: .caption, left, top, width, height})'
      if ! cmp -s <(jq -S "$renamed" "$a") <(jq -S . "$b"); then differ "$rel" "beyond the renamed label keys"; fi
      ;;
    *) differ "$rel" ;;
  esac
done < <(cd "$before" && find . -type f | sed 's|^\./||' | sort)

while IFS= read -r rel; do
  [ -e "$before/$rel" ] || differ "$rel" "new after"
done < <(cd "$after" && find . -type f | sed 's|^\./||' | sort)

[ "${VERBOSE:-0}" = 1 ] && cat "$notes"
echo "$(grep -c '^note:' "$notes" || true) JSON files have instruction lines no caption held (VERBOSE=1 lists them)"
[ $status -eq 0 ] && echo "the recordings agree ($(find "$before" -type f | wc -l) files)"
exit $status
