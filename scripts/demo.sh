#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Starwick and runs it on the demonstration set-up:
# the program's own ephemeris for the present moment at a sample site (Greenwich).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build="${STARWICK_BUILD_DIR:-build}"
now=$(date -u +%Y-%m-%dT%H:%M:%S)
jd=$(awk -v s="$(date -u +%s)" 'BEGIN { printf "%.6f", s / 86400 + 2440587.5 }')
cd data
"../$build/src/starwick-cli" ephemeris --now "$now" --jd "$jd" --lat 51.4779 --lon -0.0015 --ra 5.919529 --dec 7.407064
