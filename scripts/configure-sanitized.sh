#!/usr/bin/env bash
# Configures a build with clang under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# fuzz targets (-DSTARWICK_FUZZ=ON: every library compiled once with libFuzzer's coverage, so
# the tests and the fuzz targets share it). Used by scripts/sanitize.sh and fuzz/run.sh, so
# that both ask for the same build and one serves the other.
#   bash scripts/configure-sanitized.sh <build dir> [more cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-sanitize=function -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-O1 $sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DSTARWICK_FUZZ=ON \
  -DSTARWICK_BENCH=OFF "${launcher[@]}" "$@"
