# The fonts the windows, pictures and printed sheets are laid out in (src/qt/qt_fonts.h): on
# Linux the Debian packages fonts-dejavu-core and fonts-urw-base35 bring them; a Windows build
# ships the same files from those packages in a "fonts" folder beside its data, with their
# licences, and the program adds them when it starts. A copy in the build tree serves the tests.
set(dejavu /usr/share/fonts/truetype/dejavu)
set(urw /usr/share/fonts/opentype/urw-base35)
set(STARWICK_SHIPPED_FONTS
  ${dejavu}/DejaVuSans.ttf ${dejavu}/DejaVuSans-Bold.ttf ${dejavu}/DejaVuSans-Oblique.ttf
  ${dejavu}/DejaVuSansMono.ttf ${dejavu}/DejaVuSansMono-Bold.ttf
  ${dejavu}/DejaVuSerif.ttf ${dejavu}/DejaVuSerif-Bold.ttf
  ${urw}/NimbusRoman-Regular.otf ${urw}/NimbusRoman-Bold.otf
  ${urw}/NimbusSans-Regular.otf ${urw}/NimbusSans-Bold.otf
  ${urw}/NimbusMonoPS-Regular.otf ${urw}/NimbusMonoPS-Bold.otf)
foreach(font IN LISTS STARWICK_SHIPPED_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: the Windows build ships it (Debian packages fonts-dejavu-core and fonts-urw-base35)")
  endif()
endforeach()

set(STARWICK_FONTS_BUILD_DIR ${PROJECT_BINARY_DIR}/fonts)
file(COPY ${STARWICK_SHIPPED_FONTS} DESTINATION ${STARWICK_FONTS_BUILD_DIR})
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${STARWICK_FONTS_BUILD_DIR}/DejaVu-copyright.txt)
file(COPY_FILE /usr/share/doc/fonts-urw-base35/copyright ${STARWICK_FONTS_BUILD_DIR}/URW-base35-copyright.txt)
install(DIRECTORY ${STARWICK_FONTS_BUILD_DIR}/ DESTINATION ${STARWICK_DATA_INSTALL_DIR}/fonts)
