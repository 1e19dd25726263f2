# The machine-readable copyright file that Debian expects in
# share/doc/<package>/copyright, made from LICENSE so that the two never
# disagree: the holder comes from LICENSE's copyright line, and the licence
# text is everything after it, in the format's continuation lines (one space
# in front, an empty line written as " .").
#
# Needs GYRE_HOMEPAGE and GYRE_CONTACT; sets GYRE_DEBIAN_COPYRIGHT to the file.
set(licence_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
file(READ ${licence_file} licence)

if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.*)$")
  message(FATAL_ERROR "${licence_file}: no line 'Copyright (c) <year> <holder>'")
endif()
set(GYRE_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body "${body}")
set(GYRE_LICENCE_BODY " ${body}")

set(GYRE_DEBIAN_COPYRIGHT ${GYRE_PACKAGING_OUT}/copyright)
configure_file(${GYRE_PACKAGING_DIR}/copyright.in ${GYRE_DEBIAN_COPYRIGHT} @ONLY)
