# Installation and the Debian package.
#
# The game reads and writes Gyre.dat in its current folder, so the installed
# program is not started directly: P/bin/gyrandel is a launcher script that
# keeps a per-user working folder, fills it from P/share/gyrandel and starts
# the program, which lives out of the PATH in P/lib/gyrandel. Around them:
# the desktop entry, the icon at the usual theme sizes, the manual page, the
# software-centre listing (AppStream metainfo) and the copyright file.
if(NOT TARGET gyrandel)
  return() # nothing to install without the windows
endif()

include(GNUInstallDirs)

# A program-private folder, not a library one: no multiarch triplet.
set(GYRE_INSTALL_PROGRAM_DIR lib/gyrandel)
set(GYRE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gyrandel)
set(GYRE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(GYRE_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# The metainfo file names the same home page; its id is the domain reversed.
set(GYRE_HOMEPAGE "https://gyrandel.example.org/")
set(GYRE_CONTACT "Gyrandel developers <puzzles@gyrandel.example.org>")
set(GYRE_METAINFO org.example.gyrandel.metainfo.xml)

include(${CMAKE_CURRENT_LIST_DIR}/DebianCopyright.cmake)

# The launcher finds the program and the shipped files relative to itself,
# so the same script works under any prefix given at install time.
file(RELATIVE_PATH GYRE_LAUNCHER_TO_DATA
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${GYRE_INSTALL_DATA_DIR})
file(RELATIVE_PATH GYRE_LAUNCHER_TO_PROGRAM
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${GYRE_INSTALL_PROGRAM_DIR}/gyrandel)
configure_file(${GYRE_PACKAGING_DIR}/gyrandel.sh.in ${GYRE_PACKAGING_OUT}/gyrandel @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)

# The program icon drawn for the icon theme at each fixed size; the SVG
# itself goes in as the scalable one.
set(GYRE_APP_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/images/app_icon.svg)
set(GYRE_THEME_ICON_SIZES 16 32 48 64 128 256)
set(GYRE_THEME_ICON_DIR ${GYRE_PACKAGING_OUT}/hicolor)
set(GYRE_THEME_ICONS "")
foreach(size IN LISTS GYRE_THEME_ICON_SIZES)
  list(APPEND GYRE_THEME_ICONS ${GYRE_THEME_ICON_DIR}/${size}x${size}/apps/gyrandel.png)
endforeach()
add_custom_command(
  OUTPUT ${GYRE_THEME_ICONS}
  COMMAND make_theme_icons ${GYRE_APP_ICON_SVG} gyrandel ${GYRE_THEME_ICON_DIR}
          ${GYRE_THEME_ICON_SIZES}
  DEPENDS make_theme_icons ${GYRE_APP_ICON_SVG}
  COMMENT "Drawing the theme icons")
add_custom_target(gyre_theme_icons ALL DEPENDS ${GYRE_THEME_ICONS})

# Manual pages are installed compressed; -n keeps the name and time out of
# the archive, so the same page always gives the same file.
set(GYRE_MANUAL ${GYRE_PACKAGING_OUT}/gyrandel.6.gz)
add_custom_command(
  OUTPUT ${GYRE_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E copy ${GYRE_PACKAGING_DIR}/gyrandel.6 ${GYRE_PACKAGING_OUT}/gyrandel.6
  COMMAND gzip -9nf ${GYRE_PACKAGING_OUT}/gyrandel.6
  DEPENDS ${GYRE_PACKAGING_DIR}/gyrandel.6
  COMMENT "Compressing the manual page")
add_custom_target(gyre_manual ALL DEPENDS ${GYRE_MANUAL})

install(TARGETS gyrandel gyredat RUNTIME DESTINATION ${GYRE_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${GYRE_PACKAGING_OUT}/gyrandel DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${GYRE_SHARE_DIR}/Gyre.dat ${GYRE_SHARE_DIR}/Gyre.rtf ${GYRE_SHARE_DIR}/book.ico
        DESTINATION ${GYRE_INSTALL_DATA_DIR})
install(FILES ${GYRE_PACKAGING_DIR}/gyrandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS GYRE_THEME_ICON_SIZES)
  install(FILES ${GYRE_THEME_ICON_DIR}/${size}x${size}/apps/gyrandel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${GYRE_APP_ICON_SVG} RENAME gyrandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${GYRE_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GYRE_PACKAGING_DIR}/${GYRE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Named after the package, not after the project as CMAKE_INSTALL_DOCDIR is.
install(FILES ${GYRE_DEBIAN_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gyrandel)

# Installing into a temporary prefix and starting the launcher there; the
# Debian package is made and looked into as well.
if(BUILD_TESTING OR GYRE_WITH_TESTS)
  add_test(NAME install.launcher
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR})
  set_tests_properties(install.launcher PROPERTIES TIMEOUT 180 LABELS install)
endif()

# The Debian package: cd build && cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gyrandel)
set(CPACK_PACKAGE_VENDOR "Gyrandel developers")
set(CPACK_PACKAGE_CONTACT "${GYRE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ring-rotation puzzle for the desktop")
# Lines of the long description, kept short for package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "The board is a grid of coloured pieces; small diamond buttons between"
  "the cells turn rings of pieces, the left mouse button one way, the"
  "right button the other. Bring every row back to its own colour."
  "Eight puzzle kinds, three sizes each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GYRE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GYRE_HOMEPAGE}")
# The libraries the program links come from dpkg-shlibdeps; the X11 platform
# plugin and the icon reader ship inside libqt6gui6, which it finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
