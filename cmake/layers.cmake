# The program's layers, from the bottom up, one library each, linking only
# the layers below it: the same for the native build and the browser build.
# The back ends (sdl, headless, web) are defined beside the build that has
# them. tests/layers/ checks that the sources' includes keep to this order.

# morvik_layer(NAME FOLDER [EXTRA_SOURCE...] LINKS LIBRARY...)
function(morvik_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "SOURCES;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${name} STATIC ${sources} ${layer_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(layer_LINKS)
    target_link_libraries(${name} PUBLIC ${layer_LINKS})
  endif()
endfunction()

function(morvik_layers font_source)
  morvik_layer(morvik_pc pc)                                    # code page 437, the keys, the screen value
  morvik_layer(morvik_picture picture LINKS morvik_pc)          # the 4:3 picture and its sharp scaling
  morvik_layer(morvik_keep keep LINKS morvik_picture)           # what F12 and the save buttons write
  morvik_layer(morvik_platform platform LINKS morvik_picture)   # the interface, the pacing rule, the clock
  morvik_layer(morvik_console console SOURCES ${font_source} LINKS morvik_platform)
  morvik_layer(morvik_state state LINKS morvik_console)
  target_include_directories(morvik_state PUBLIC ${CMAKE_BINARY_DIR}/generated)  # the language list
  morvik_layer(morvik_board board LINKS morvik_state)
  morvik_layer(morvik_diagram diagram LINKS morvik_state)
  morvik_layer(morvik_app app LINKS morvik_board morvik_diagram morvik_keep)
endfunction()
