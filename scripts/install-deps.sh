#!/usr/bin/env bash
# Installs the Debian packages Starwick builds and tests with, and those given as arguments.
# Safe to run again.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  dpkg-dev file
  qt6-base-dev
  fonts-dejavu-core fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  liberfa-dev
  clang
  poppler-utils jq
  ccache
  indi-bin libindi-dev
  nlohmann-json3-dev
  astrometry.net astrometry-data-tycho2-07 astrometry-data-tycho2-08 astrometry-data-tycho2-09
  astrometry-data-tycho2-10-19 wcslib-dev libcfitsio-dev
)
# Packages a generator needs besides (tools/make_demo_catalogue.sh names them).
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
