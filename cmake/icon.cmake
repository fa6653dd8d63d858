# The program's icon in the desktop's sizes, drawn by the program's own code
# when it is built; the window draws the same picture for itself.
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE morvik_picture morvik_keep)

set(MORVIK_ICON_SIZES 16 24 32 48 64 128 256)
set(MORVIK_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icons)
set(MORVIK_ICON_FILES)
foreach(size ${MORVIK_ICON_SIZES})
  list(APPEND MORVIK_ICON_FILES ${MORVIK_ICON_DIR}/${size}x${size}/morvik.png)
endforeach()
add_custom_command(
  OUTPUT ${MORVIK_ICON_FILES}
  COMMAND make_icon ${MORVIK_ICON_DIR}
  DEPENDS make_icon
  COMMENT "Drawing the program's icon")
add_custom_target(morvik_icon_files ALL DEPENDS ${MORVIK_ICON_FILES})
