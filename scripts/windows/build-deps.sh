#!/usr/bin/env bash
# Cross-builds the libraries the Windows build of Starwick and its tests link, from Debian's
# sources, into $STARWICK_DEPS_MINGW (default ~/.cache/starwick/deps-mingw), beside Qt:
#   GoogleTest   /usr/src/googletest (googletest package)
#   ERFA         apt-get source erfa (the astronomy tests' reference), static
#   WCSLIB       apt-get source wcslib, static (the frame solver reads its solutions)
#   CFITSIO      apt-get source cfitsio, static, over the MinGW zlib (libz-mingw-w64-dev)
#   INDI client  apt-get source indi, the client library only, with indi-mingw.patch
#   nlohmann-json  a copy of its headers and CMake files (header only)
# Each library is marked done by a stamp file written last and is not built again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
windows_install_deps
bash "$repo/scripts/install-deps.sh" libz-mingw-w64-dev googletest nlohmann-json3-dev >/dev/null
prefix="$STARWICK_DEPS_MINGW"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
work="$STARWICK_WIN_SRC/build"

# cmake_dep NAME SOURCE_DIR [CMAKE ARGS...]: configures, builds and installs one library.
cmake_dep() {
  local name="$1" srcdir="$2"; shift 2
  local stamp="$prefix/.$name-complete"
  [ -f "$stamp" ] && return 0
  echo "== cross-building $name"
  rm -rf "$work/$name"
  # shellcheck disable=SC2046
  cmake -S "$srcdir" -B "$work/$name" -G Ninja $(ccache_launcher) \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work.$name.log" 2>&1 &&
  cmake --build "$work/$name" >>"$work.$name.log" 2>&1 &&
  cmake --install "$work/$name" >>"$work.$name.log" 2>&1 || {
    tail -n 30 "$work.$name.log" >&2
    echo "cross-building $name failed: $work.$name.log" >&2
    return 1
  }
  touch "$stamp"
}
mkdir -p "$work"

cmake_dep googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

erfa_src=$(debian_source erfa)
cmake_dep erfa "$here/deps/erfa" -DERFA_SOURCE_DIR="$erfa_src"

wcslib_src=$(debian_source wcslib)
cmake_dep wcslib "$here/deps/wcslib" -DWCSLIB_SOURCE_DIR="$wcslib_src"

cfitsio_src=$(debian_source cfitsio)
cmake_dep cfitsio "$cfitsio_src" -DUSE_CURL=OFF -DUSE_PTHREADS=OFF -DUSE_BZIP2=OFF -DTESTS=OFF \
  -DUTILS=OFF
# A static CFITSIO needs zlib after it on the link line (its Libs.private names -lz too, which
# a plain pkg-config link leaves out).
if ! grep -q -- '^Libs:.*-lz' "$prefix/lib/pkgconfig/cfitsio.pc"; then
  sed -i 's/^Libs:\(.*\)$/Libs:\1 -lz/' "$prefix/lib/pkgconfig/cfitsio.pc"
fi

if [ ! -f "$prefix/.indi-complete" ]; then
  indi_src=$(debian_source indi)
  # The patch makes the client library build for Windows; applied once to the unpacked source.
  if [ ! -f "$indi_src/.starwick-patched" ]; then
    patch -d "$indi_src" -p1 <"$here/indi-mingw.patch"
    touch "$indi_src/.starwick-patched"
  fi
  cmake_dep indi "$indi_src" -DINDI_BUILD_SERVER=OFF -DINDI_BUILD_DRIVERS=OFF -DINDI_BUILD_CLIENT=ON \
    -DINDI_BUILD_SHARED=OFF -DINDI_BUILD_STATIC=ON -DINDI_BUILD_UNITTESTS=OFF -DINDI_BUILD_INTEGTESTS=OFF
fi

if [ ! -f "$prefix/.nlohmann-json-complete" ]; then
  rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  # Its CMake files name the include directory relative to themselves: $prefix/include.
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$prefix/.nlohmann-json-complete"
fi
echo "Windows libraries ready in $prefix"
