#!/usr/bin/env bash
# Cross-builds Starwick for 64-bit Windows into build-win/ (or $STARWICK_WIN_BUILD_DIR):
# starwick.exe, starwick-cli.exe, the Tycho-2 converter and the test programs (no benchmarks).
# Builds Qt and the other libraries first when their caches are not whole (build-qt.sh,
# build-deps.sh); through ccache when the machine has it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
bash "$here/build-qt.sh"
bash "$here/build-deps.sh"
cd "$repo"
build="${STARWICK_WIN_BUILD_DIR:-build-win}"
# shellcheck disable=SC2046
cmake -S . -B "$build" -G Ninja $(ccache_launcher) \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DSTARWICK_BENCH=OFF
cmake --build "$build"
