#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/, or $FUZZ_BUILD_DIR), and runs each for a bounded
# time (FUZZ_SECONDS, default 60) from its seeds in fuzz/seeds/<name>. Every target runs whatever the others found: a
# finding is printed with its input (as hexadecimal) and kept in the build directory, and
# the script ends with a non-zero status naming every target that found something.
#   bash fuzz/run.sh                              # every target
#   FUZZ_SECONDS=300 bash fuzz/run.sh import_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then bash scripts/install-deps.sh; fi
seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_BUILD_DIR:-build-fuzz}"
# The targets are built by CMake from the program's libraries (scripts/configure-sanitized.sh);
# a build directory configured before (scripts/sanitize.sh's) is used as it is.
[ -e "$out/CMakeCache.txt" ] || bash scripts/configure-sanitized.sh "$out" -DSTARWICK_TESTS=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
nice cmake --build "$out" --target "${targets[@]}"
found=()
for t in "${targets[@]}"; do
  seeds="fuzz/seeds/${t%_fuzz}"
  [ "$t" = events_file_fuzz ] && seeds=fuzz/seeds/events
  corpus="$out/corpus-$t"
  findings="$out/findings-$t"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  echo "== $t for ${seconds}s"
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$out/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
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
