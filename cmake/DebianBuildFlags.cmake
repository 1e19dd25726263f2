# The build that becomes the Debian package is compiled and linked with the
# flags dpkg-buildflags gives every Debian package, with all of its hardening
# on: the stack protector, _FORTIFY_SOURCE's checked string and memory calls,
# and relocations made read-only and bound at start-up (relro, now).
#
# Only that build asks for it (-DGYRE_DEB_BUILDFLAGS=ON; the install test
# makes such a build for the package it checks): the ordinary build and the
# sanitizer build keep their own flags and their compile times.
option(GYRE_DEB_BUILDFLAGS
       "Compile and link with dpkg-buildflags' flags, hardening included, as the package is" OFF)
if(NOT GYRE_DEB_BUILDFLAGS)
  return()
endif()

find_program(GYRE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# Asked from the source folder: the flags map it to "." in the debug
# information, so the package does not carry the path it was built in.
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${GYRE_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(GYRE_DEB_${kind} UNIX_COMMAND "${flags}")
endforeach()
message(STATUS "Debian build flags: ${GYRE_DEB_CPPFLAGS} ${GYRE_DEB_CXXFLAGS}; "
               "linker: ${GYRE_DEB_LDFLAGS}")
add_compile_options(${GYRE_DEB_CPPFLAGS} ${GYRE_DEB_CXXFLAGS})
add_link_options(${GYRE_DEB_LDFLAGS})
