# The program's layers, from the bottom up, one library each: the same for the
# native build and the browser build. Further arguments are the platform
# sources that only one build has (the browser's back end).
function(morvik_layers font_source)
  file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/pc/*.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/picture/*.cpp
       ${CMAKE_SOURCE_DIR}/src/keep/*.cpp)
  add_library(morvik_platform STATIC ${platform_sources} ${ARGN})
  target_include_directories(morvik_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)

  file(GLOB screen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/screen/*.cpp)
  add_library(morvik_screen STATIC ${screen_sources} ${font_source})
  target_link_libraries(morvik_screen PUBLIC morvik_platform)

  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/state/*.cpp
       ${CMAKE_SOURCE_DIR}/src/board/*.cpp ${CMAKE_SOURCE_DIR}/src/diagram/*.cpp
       ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
  add_library(morvik_logic STATIC ${logic_sources})
  target_link_libraries(morvik_logic PUBLIC morvik_screen)
endfunction()
