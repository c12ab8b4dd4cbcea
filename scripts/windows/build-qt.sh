#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows from Debian's qt6-base source package, with Debian's MinGW-w64
# and the host tools (moc, rcc, uic) of qt6-base-dev, and installs it into $STARWICK_QT_MINGW
# (default ~/.cache/starwick/qt6-mingw-6.4.2). Only what Starwick uses is built: Core, Gui, Widgets,
# PrintSupport, Test and the qwindows platform plugin. A finished install is marked by a stamp
# file written last; with the stamp present the script does nothing. Takes ~20 minutes on 2 cores.
set -euo pipefail
source "$(dirname "$0")/common.sh"
stamp="$STARWICK_QT_MINGW/.starwick-complete"
if [ -f "$stamp" ]; then
  echo "Qt for Windows: reusing $STARWICK_QT_MINGW"
  exit 0
fi
windows_install_deps
src=$(debian_source qt6-base)

# Debian's +dfsg source leaves out Qt's copy of the Wintab headers (tablet input). Tablet events
# are switched off below; should the Windows plugin still include them, Wine's LGPL copies of the
# same Wacom interface (package libwine-dev) stand in.
if [ ! -f "$src/src/3rdparty/wintab/wintab.h" ] && [ -f /usr/include/wine/windows/wintab.h ]; then
  mkdir -p "$src/src/3rdparty/wintab"
  cp /usr/include/wine/windows/wintab.h /usr/include/wine/windows/pktdef.h "$src/src/3rdparty/wintab/"
fi

# A build that was interrupted goes on where it stopped (ninja rebuilds what is out of date);
# the install starts empty, so that the stamp never marks a mixture.
build="$STARWICK_WIN_SRC/qt6-base-build"
rm -rf "$STARWICK_QT_MINGW"
# shellcheck disable=SC2046
cmake -S "$src" -B "$build" -G Ninja $(ccache_launcher) \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$STARWICK_QT_MINGW" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_opengles2=OFF \
  -DFEATURE_dynamicgl=OFF -DFEATURE_sql_sqlite=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_direct2d=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
cmake --build "$build"
cmake --install "$build"
touch "$stamp"
echo "Qt for Windows installed into $STARWICK_QT_MINGW"
