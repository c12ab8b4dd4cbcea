#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time (FUZZ_SECONDS, default 60)
# from its seeds in fuzz/seeds/<name>. Every target runs whatever the others found: a
# finding is printed with its input (as hexadecimal) and kept in the build directory, and
# the script ends with a non-zero status naming every target that found something.
#   bash fuzz/run.sh                              # every target
#   FUZZ_SECONDS=300 bash fuzz/run.sh import_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then bash scripts/install-deps.sh; fi
seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_BUILD_DIR:-build-fuzz}"
mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -fno-sanitize=function -Isrc -Ifuzz)
# What the build otherwise passes to the program's file lookup: its version and, as for a
# program in a build tree, the source tree's data directory.
tree=$(cd "$out" && pwd)
flags+=("-DSTARWICK_VERSION=\"fuzz\"" "-DSTARWICK_BUILD_TREE=\"$tree\"" "-DSTARWICK_SOURCE_DATA=\"$PWD/data\""
        "-DSTARWICK_DATA_FROM_PROGRAM=\"../share/starwick\"")

# An object is rebuilt when its source or a header it includes is newer (clang's
# dependency file lists them).
stale() {
  local obj=$1 src=$2 dep
  [ -e "$obj" ] && [ -e "$obj.d" ] && [ ! "$src" -nt "$obj" ] || return 0
  for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$obj.d"); do
    [ "$dep" -nt "$obj" ] && return 0
  done
  return 1
}

# The core sources the readers need (every folder but the front ends, the windows and the
# mount client, which need Qt and INDI).
objects=()
for src in $(find src -name '*.cpp' -not -path 'src/cli/*' -not -path 'src/gui/*' -not -path 'src/platform/qt/*' -not -path 'src/indi/*' | sort); do
  obj="$out/obj/$(echo "$src" | tr / _).o"
  if stale "$obj" "$src"; then clang++ "${flags[@]}" -MMD -MF "$obj.d" -c "$src" -o "$obj"; fi
  objects+=("$obj")
done

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
found=()
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "fuzz/$t.cpp" "${objects[@]}" -o "$out/$t"
  seeds="fuzz/seeds/${t%_fuzz}"
  [ "$t" = events_file_fuzz ] && seeds=fuzz/seeds/events
  corpus="$out/corpus-$t"
  findings="$out/findings-$t"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  echo "== $t for ${seconds}s"
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$out/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds" >"$out/$t.log" 2>&1; then
    found+=("$t")
    echo "!! $t found a fault:"
    grep -E "ERROR|SUMMARY|runtime error|==[0-9]+==|#[0-9]+ 0x" "$out/$t.log" | head -40 || tail -40 "$out/$t.log"
    for input in "$findings"/*; do
      [ -e "$input" ] || continue
      echo "   input $input ($(stat -c %s "$input") bytes):"
      od -A d -t x1 -v "$input" | head -20 || true
    done
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$out/$t.log" | tail -2 || true
  fi
done
if [ ${#found[@]} -gt 0 ]; then
  echo "== fuzz targets with findings: ${found[*]}"
  exit 1
fi
