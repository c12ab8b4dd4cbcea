# Shared settings of the Windows scripts (sourced, not run).
# The caches live outside the tree, so a fresh clone or a `git clean` does not throw away the
# long builds: Qt ($STARWICK_QT_MINGW) and the other cross-built libraries ($STARWICK_DEPS_MINGW).
: "${STARWICK_QT_MINGW:=$HOME/.cache/starwick/qt6-mingw-6.4.2}"
: "${STARWICK_DEPS_MINGW:=$HOME/.cache/starwick/deps-mingw}"
: "${STARWICK_WIN_SRC:=$HOME/.cache/starwick/src}"
export STARWICK_QT_MINGW STARWICK_DEPS_MINGW STARWICK_WIN_SRC
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
toolchain="$repo/cmake/windows-toolchain.cmake"
# Debian keeps wine64 off the PATH.
wine64="${WINE64:-/usr/lib/wine/wine64}"
# Its server, which waits for (-w) or ends (-k) the programs of a prefix: a program of its own,
# not one wine64 starts.
wineserver="${WINESERVER:-/usr/lib/wine/wineserver64}"
mingw_host=x86_64-w64-mingw32
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The Debian packages the Windows build and its tests need; safe to run again.
windows_install_deps() {
  bash "$repo/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix wine64 nsis libwine-dev zip \
    dpkg-dev xvfb xdotool
}

# Lets `apt-get source` work: a deb-src stanza for the same archives as the machine's deb822
# sources, in a file of its own. Does nothing when a deb-src line is there already.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local src=/etc/apt/sources.list.d/debian.sources
  [ -f "$src" ] || { echo "no deb-src line and no $src to derive one from" >&2; return 1; }
  sed -e 's/^Types:.*/Types: deb-src/' "$src" | $sudo tee /etc/apt/sources.list.d/starwick-deb-src.sources >/dev/null
  $sudo apt-get update >&2
}

# Unpacks a Debian source package into $STARWICK_WIN_SRC (once) and prints its directory.
# The Debian patches are applied when dpkg-source can; some source packages lack a part of their
# Debian tarball, so the original tarball is used alone then.
debian_source() {
  local pkg="$1" dir
  mkdir -p "$STARWICK_WIN_SRC"
  dir=$(find "$STARWICK_WIN_SRC" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$STARWICK_WIN_SRC" && apt-get source "$pkg" >&2) || {
      # apt-get unpacks with dpkg-source -x; when that fails, unpack the original tarball only.
      local orig
      orig=$(ls "$STARWICK_WIN_SRC"/"${pkg}"_*.orig.tar.* 2>/dev/null | head -n1)
      [ -n "$orig" ] || { echo "apt-get source $pkg fetched no original tarball" >&2; return 1; }
      (cd "$STARWICK_WIN_SRC" && tar xf "$orig")
    }
    dir=$(find "$STARWICK_WIN_SRC" -maxdepth 1 -mindepth 1 -type d -name "${pkg}*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "no source directory for $pkg" >&2; return 1; }
  echo "$dir"
}

ccache_launcher() {
  if command -v ccache >/dev/null; then
    echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
}

# The environment the Windows programs run in under wine: a wine prefix of their own (made on
# first use), no debug chatter, and the Qt, MinGW run-time and zlib DLLs on wine's PATH.
wine_env() {
  export WINEPREFIX="${STARWICK_WINEPREFIX:-$HOME/.cache/starwick/wine}"
  export WINEDEBUG=-all
  # No offer to install Mono or Gecko in a fresh prefix, no desktop menus made from it.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  local gcc_dlls
  gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  export WINEPATH="Z:$STARWICK_QT_MINGW/bin;Z:$gcc_dlls;Z:/usr/$mingw_host/lib"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine64" wineboot --init >/dev/null 2>&1
    "$wineserver" -w 2>/dev/null || true
  fi
}
