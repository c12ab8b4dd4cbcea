#!/usr/bin/env bash
# Configures and builds Starwick into build/ (or $STARWICK_BUILD_DIR); through ccache when the
# machine has it, so that rebuilds of unchanged sources are quick.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${STARWICK_BUILD_DIR:-build}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build "$build"
