# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which std::thread
# and std::jthread need). Libraries and packages are looked up only in the MinGW sysroot and in the
# caches the scripts in scripts/windows fill: Qt ($STARWICK_QT_MINGW) and the other cross-built
# libraries ($STARWICK_DEPS_MINGW). Programs (moc, rcc, uic) come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{STARWICK_QT_MINGW})
  set(_starwick_qt "$ENV{STARWICK_QT_MINGW}")
else()
  set(_starwick_qt "$ENV{HOME}/.cache/starwick/qt6-mingw-6.4.2")
endif()
if(DEFINED ENV{STARWICK_DEPS_MINGW})
  set(_starwick_deps "$ENV{STARWICK_DEPS_MINGW}")
else()
  set(_starwick_deps "$ENV{HOME}/.cache/starwick/deps-mingw")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${_starwick_qt}" "${_starwick_deps}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the cross-built libraries, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${_starwick_deps}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Test programs and build-time tools of the cross build run under wine (Debian keeps wine64
# off the PATH).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  if(DEFINED ENV{WINE64})
    set(CMAKE_CROSSCOMPILING_EMULATOR "$ENV{WINE64}")
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
  endif()
endif()
