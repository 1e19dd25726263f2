find_package(Qt6 REQUIRED COMPONENTS Core)

# Every picture of the program is an SVG in images/, compiled into the Qt
# resources under ":/images/". New files are picked up without editing this:
# the resource list is written from the folder's contents at configure time.
file(GLOB GYRE_IMAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/images/*.svg)
set(GYRE_IMAGE_ENTRIES "")
foreach(source IN LISTS GYRE_IMAGE_SOURCES)
  get_filename_component(name ${source} NAME)
  string(APPEND GYRE_IMAGE_ENTRIES "    <file alias=\"${name}\">${source}</file>\n")
endforeach()
set(GYRE_IMAGES_QRC ${CMAKE_CURRENT_BINARY_DIR}/gyre_images.qrc)
file(CONFIGURE OUTPUT ${GYRE_IMAGES_QRC} CONTENT
  "<RCC>\n  <qresource prefix=\"/images\">\n${GYRE_IMAGE_ENTRIES}  </qresource>\n</RCC>\n")

# A plain static library of the compiled resources; the image lists register
# them with Q_INIT_RESOURCE(gyre_images), which also makes the linker keep them.
qt_add_resources(GYRE_IMAGES_CPP ${GYRE_IMAGES_QRC})
add_library(gyre_resources STATIC ${GYRE_IMAGES_CPP})
target_link_libraries(gyre_platform PUBLIC gyre_resources)

# The help-only mode of the program shows "book.ico" (the open book) as its
# icon when the file lies in its working folder.
add_custom_command(
  OUTPUT ${GYRE_SHARE_DIR}/book.ico
  COMMAND make_icon ${CMAKE_CURRENT_SOURCE_DIR}/images/glyph_book.svg ${GYRE_SHARE_DIR}/book.ico
  DEPENDS make_icon ${CMAKE_CURRENT_SOURCE_DIR}/images/glyph_book.svg
  COMMENT "Writing book.ico")
add_custom_target(gyre_icon ALL DEPENDS ${GYRE_SHARE_DIR}/book.ico)
