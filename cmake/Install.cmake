# Installation and the Debian package.
#
# The game reads and writes Gyre.dat in its current folder, so the installed
# program is not started directly: P/games/gyrandel is a launcher script that
# keeps a per-user working folder, fills it from P/share/games/gyrandel (the
# data file and the help window's icon) and P/share/help/C/gyrandel (the
# help text) and starts the program, which lives out of the PATH in
# P/lib/games/gyrandel. These are the folders Debian gives a game's command,
# its private programs, its static data and help files. Around them: the
# desktop entry, the icon at the usual theme sizes, the manual page, the
# software-centre listing (AppStream metainfo), the copyright file and the
# Debian changelog.
if(NOT TARGET gyrandel)
  return() # nothing to install without the windows
endif()

include(GNUInstallDirs)

# A program-private folder, not a library one: no multiarch triplet.
set(GYRE_INSTALL_LAUNCHER_DIR games)
set(GYRE_INSTALL_PROGRAM_DIR lib/games/gyrandel)
set(GYRE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/gyrandel)
# The help text is read at run time (the help window shows it), so it goes
# where help is looked up rather than under share/doc, which may be left out
# of an installation.
set(GYRE_INSTALL_HELP_DIR ${CMAKE_INSTALL_DATADIR}/help/C/gyrandel)
set(GYRE_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/gyrandel)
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
     /prefix/${GYRE_INSTALL_LAUNCHER_DIR} /prefix/${GYRE_INSTALL_DATA_DIR})
file(RELATIVE_PATH GYRE_LAUNCHER_TO_HELP
     /prefix/${GYRE_INSTALL_LAUNCHER_DIR} /prefix/${GYRE_INSTALL_HELP_DIR})
file(RELATIVE_PATH GYRE_LAUNCHER_TO_PROGRAM
     /prefix/${GYRE_INSTALL_LAUNCHER_DIR} /prefix/${GYRE_INSTALL_PROGRAM_DIR}/gyrandel)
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

# The Debian changelog, written from the releases in the metainfo (their
# notes are kept there once) for the project's version, with the package's
# own revision; compressed as the manual page is.
set(GYRE_DEBIAN_REVISION 1)
set(GYRE_CHANGELOG ${GYRE_PACKAGING_OUT}/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${GYRE_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -DMETAINFO=${GYRE_PACKAGING_DIR}/${GYRE_METAINFO}
          -DVERSION=${PROJECT_VERSION} -DREVISION=${GYRE_DEBIAN_REVISION}
          "-DMAINTAINER=${GYRE_CONTACT}" -DOUTPUT=${GYRE_PACKAGING_OUT}/changelog.Debian
          -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
  COMMAND gzip -9nf ${GYRE_PACKAGING_OUT}/changelog.Debian
  DEPENDS ${GYRE_PACKAGING_DIR}/${GYRE_METAINFO} ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
  COMMENT "Writing the Debian changelog"
  VERBATIM)
add_custom_target(gyre_changelog ALL DEPENDS ${GYRE_CHANGELOG})

install(TARGETS gyrandel gyredat RUNTIME DESTINATION ${GYRE_INSTALL_PROGRAM_DIR})
# A stripped install (cpack, cmake --install --strip) also drops the .comment
# and .note sections, which only name the compiler, as Debian's own strip step
# does; plain strip keeps them.
if(CMAKE_STRIP)
  string(CONFIGURE [[
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program gyrandel gyredat)
        execute_process(
          COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
                  "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@GYRE_INSTALL_PROGRAM_DIR@/${program}"
          COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()
  ]] GYRE_STRIP_SECTIONS @ONLY)
  install(CODE "${GYRE_STRIP_SECTIONS}")
endif()
install(PROGRAMS ${GYRE_PACKAGING_OUT}/gyrandel DESTINATION ${GYRE_INSTALL_LAUNCHER_DIR})
install(FILES ${GYRE_SHARE_DIR}/Gyre.dat ${GYRE_SHARE_DIR}/book.ico
        DESTINATION ${GYRE_INSTALL_DATA_DIR})
install(FILES ${GYRE_SHARE_DIR}/Gyre.rtf DESTINATION ${GYRE_INSTALL_HELP_DIR})
install(FILES ${GYRE_PACKAGING_DIR}/gyrandel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GYRE_PACKAGING_DIR}/gyrandel-mime.xml RENAME gyrandel.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size IN LISTS GYRE_THEME_ICON_SIZES)
  install(FILES ${GYRE_THEME_ICON_DIR}/${size}x${size}/apps/gyrandel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${GYRE_APP_ICON_SVG} RENAME gyrandel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${GYRE_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GYRE_PACKAGING_DIR}/${GYRE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Named after the package, not after the project as CMAKE_INSTALL_DOCDIR is.
install(FILES ${GYRE_DEBIAN_COPYRIGHT} ${GYRE_CHANGELOG} DESTINATION ${GYRE_INSTALL_DOC_DIR})
# What lintian says of the package that does not apply to it, each with why.
install(FILES ${GYRE_PACKAGING_DIR}/gyrandel.lintian-overrides RENAME gyrandel
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# Installing into a temporary prefix and starting the launcher there; the
# Debian package is made from a hardened build of its own and looked into as
# well. That build's first run compiles the program once more, hence the
# long time allowed; later runs compile only what changed.
if(BUILD_TESTING OR GYRE_WITH_TESTS)
  add_test(NAME install.launcher
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR})
  set_tests_properties(install.launcher PROPERTIES TIMEOUT 1200 LABELS install)
endif()

# The Debian package: cd build-deb && cpack -G DEB, in a build configured
# with -DGYRE_DEB_BUILDFLAGS=ON (README.md, "Install").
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
# The package's version is the project's with a Debian revision, as its
# changelog names it (changelog.Debian.gz belongs to a package so versioned).
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GYRE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GYRE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GYRE_HOMEPAGE}")
# The libraries the program links come from dpkg-shlibdeps; the X11 platform
# plugin and the icon reader ship inside libqt6gui6, which it finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On a Wayland desktop Qt needs its Wayland plugin to be a native client of
# the compositor; without it the game still runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
