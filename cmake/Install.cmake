# Installing Starwick as a desktop program: starwick, starwick-cli and starwick-tycho2 in bin/, the data
# files in share/starwick/, the desktop entry and the icons in their freedesktop places,
# and a Debian package of all that through CPack (cpack -G DEB in the build directory).
# The data files go to STARWICK_DATA_INSTALL_DIR (set in the top CMakeLists.txt).

install(TARGETS starwick-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The converter of the public Tycho-2 catalogue (tools/tycho2_convert), for a set-up
# without Occult.
install(PROGRAMS $<TARGET_FILE:tycho2_convert> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME starwick-tycho2${CMAKE_EXECUTABLE_SUFFIX})
install(FILES
  ${PROJECT_SOURCE_DIR}/data/Planet.dat
  ${PROJECT_SOURCE_DIR}/data/Star.dat
  ${PROJECT_SOURCE_DIR}/data/StarNames.dat
  ${PROJECT_SOURCE_DIR}/data/Constellations.dat
  ${PROJECT_SOURCE_DIR}/data/Starwick.ico
  DESTINATION ${STARWICK_DATA_INSTALL_DIR})

if(TARGET starwick)
  install(TARGETS starwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET starwick AND NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/starwick.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/desktop/icons/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package. The libraries it needs are found by dpkg-shlibdeps; the fonts the
# windows and printed sheets are drawn in are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starwick)
set(CPACK_PACKAGE_VENDOR "Starwick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Planning tool for observing asteroid occultations with a still telescope")
set(CPACK_PACKAGE_DESCRIPTION
    "Starwick works out where a telescope that stands still must point so that the Earth's\
 rotation carries the target star of an asteroid occultation through the field at the event\
 time, and how to get there from a bright alignment star. It reads OccultWatcher's exports and\
 Occult's Tycho-2 and site files.")
set(CPACK_PACKAGE_CONTACT "Starwick developers <starwick@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY starwick)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
