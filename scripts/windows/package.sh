#!/usr/bin/env bash
# Makes the Windows installer build-win/starwick-setup-<version>.exe (NSIS) and a zip of the
# same files, build-win/starwick-<version>-windows.zip, after building what is missing. The
# files: starwick.exe, starwick-cli.exe and starwick-tycho2.exe (the install of build-win), the
# data files beside them, the Qt DLLs and plugins they load and the MinGW run-time and zlib
# DLLs, gathered by following each program's and plugin's DLL imports.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
bash "$here/build.sh"
cd "$repo"
win="${STARWICK_WIN_BUILD_DIR:-build-win}"
version=$(sed -n 's/^project(Starwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage="$win/package/Starwick"
rm -rf "$win/package"
cmake --install "$win" --prefix "$stage" --strip >/dev/null

# The Qt plugins: the Windows platform, the Windows styles, and the image formats the
# program reads (icons, JPEG and GIF frames).
qt="$STARWICK_QT_MINGW"
for dir in platforms styles imageformats; do
  [ -d "$qt/plugins/$dir" ] || continue
  mkdir -p "$stage/$dir"
  cp "$qt/plugins/$dir"/*.dll "$stage/$dir/"
done
rm -f "$stage"/imageformats/*d.dll 2>/dev/null || true

# The DLLs, found by following the imports of everything staged until nothing is missing.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$qt/bin" "$gcc_dlls" "/usr/$mingw_host/lib")
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
changed=1
while [ $changed = 1 ]; do
  changed=0
  while IFS= read -r -d '' binary; do
    for dll in $(imports "$binary"); do
      [ -f "$stage/$dll" ] && continue
      for d in "${search[@]}"; do
        if [ -f "$d/$dll" ]; then
          cp "$d/$dll" "$stage/"
          changed=1
          break
        fi
      done
    done
  done < <(find "$stage" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
done
# Qt looks for its plugins beside the program.
printf '[Paths]\nPlugins = .\n' >"$stage/qt.conf"

# The uninstaller removes what the installer put in place, file by file, then the folders it
# made when they are empty: a folder chosen for the install may hold other files, which stay.
uninstall_list="$(realpath "$win/package")/uninstall-files.nsh"
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while IFS= read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while IFS= read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
} >"$uninstall_list"

setup="$win/starwick-setup-$version.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" -DUNINSTALL_LIST="$uninstall_list" \
  -DOUTFILE="$(realpath "$win")/starwick-setup-$version.exe" "$here/starwick.nsi"
zipfile="$(realpath "$win")/starwick-$version-windows.zip"
rm -f "$zipfile"
(cd "$win/package" && zip -qr "$zipfile" Starwick)
echo "$setup"
echo "$zipfile"
