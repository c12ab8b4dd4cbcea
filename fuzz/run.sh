#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang's libFuzzer and AddressSanitizer
# and runs each for a bounded time (FUZZ_SECONDS, default 60). Not part of the test suite.
#   bash fuzz/run.sh            # both targets
#   FUZZ_SECONDS=300 bash fuzz/run.sh import_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang
fi
seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_BUILD_DIR:-build-fuzz}"
mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -Isrc)

# The core sources the readers need (every folder but the front end and the windows).
objects=()
for src in src/core/*.cpp src/platform/*.cpp src/astro/*.cpp src/catalog/*.cpp src/app/*.cpp src/events/*.cpp src/pointing/*.cpp \
           src/setup/*.cpp src/charts/*.cpp src/help/*.cpp; do
  [ -e "$src" ] || continue
  obj="$out/obj/$(echo "$src" | tr / _).o"
  if [ ! -e "$obj" ] || [ "$src" -nt "$obj" ]; then clang++ "${flags[@]}" -c "$src" -o "$obj"; fi
  objects+=("$obj")
done

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(events_file_fuzz import_fuzz)
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "fuzz/$t.cpp" "${objects[@]}" -o "$out/$t"
  seeds="fuzz/seeds/${t%_fuzz}"
  [ "$t" = events_file_fuzz ] && seeds=fuzz/seeds/events
  [ "$t" = import_fuzz ] && seeds=fuzz/seeds/import
  corpus="$out/corpus-$t"
  mkdir -p "$corpus"
  echo "== $t for ${seconds}s"
  "$out/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$corpus" "$seeds"
done
