# The program's icon, cut from its own board when the program is built: PNG
# files in the desktop's sizes, and the same square compiled in for the window.
add_executable(make_icon tools/make_icon.cpp tools/icon_picture.cpp)
target_include_directories(make_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_icon PRIVATE morvik_runner)

set(MORVIK_ICON_SIZES 48 64 128 256)
set(MORVIK_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icons)
set(MORVIK_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/program_icon.cpp)
set(MORVIK_ICON_FILES)
foreach(size ${MORVIK_ICON_SIZES})
  list(APPEND MORVIK_ICON_FILES ${MORVIK_ICON_DIR}/${size}x${size}/morvik.png)
endforeach()
add_custom_command(
  OUTPUT ${MORVIK_ICON_SOURCE} ${MORVIK_ICON_FILES}
  COMMAND make_icon ${MORVIK_ICON_DIR} ${MORVIK_ICON_SOURCE}
  DEPENDS make_icon
  COMMENT "Drawing the program's icon from its board")

# The one target that owns the generated files, so that they are made once.
add_library(morvik_icon STATIC ${MORVIK_ICON_SOURCE})
target_link_libraries(morvik_icon PUBLIC morvik_pc)
