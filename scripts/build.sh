#!/usr/bin/env bash
# Configures and builds Starwick into build/ (or $STARWICK_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${STARWICK_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
