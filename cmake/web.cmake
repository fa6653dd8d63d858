# The browser build: the same program sources for emscripten, each language
# as one self-contained page (morvik-e.html, morvik-a.html).
# Included by CMakeLists.txt when the toolchain is emscripten (preset "web").

# The font comes from the native build's generator, compiled for the build
# machine itself, which has the console fonts.
find_program(MORVIK_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(FONT_GENERATOR ${CMAKE_BINARY_DIR}/host/make_font)
add_custom_command(
  OUTPUT ${FONT_GENERATOR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${MORVIK_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src
          ${CMAKE_SOURCE_DIR}/tools/make_font.cpp ${CMAKE_SOURCE_DIR}/src/pc/cp437.cpp
          -lz -o ${FONT_GENERATOR}
  DEPENDS tools/make_font.cpp src/pc/cp437.cpp src/pc/cp437.h
  COMMENT "Building the font generator for the build machine")
set(FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_glyphs.cpp)
add_custom_command(
  OUTPUT ${FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${FONT_GENERATOR} ${MORVIK_FONT_DIR} ${FONT_SOURCE}
  DEPENDS ${FONT_GENERATOR}
  COMMENT "Embedding the 8x14 code page 437 font")

# The layers as in the native build, with the page in place of SDL.
morvik_layers(${FONT_SOURCE})
morvik_layer(morvik_web platform/web LINKS morvik_platform morvik_picture morvik_keep)

set(PAGE_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/page_library.js)
set(PAGE_TEMPLATE ${CMAKE_SOURCE_DIR}/src/frontends/web/page.html.in)
set(MORVIK_PAGE_LINK_OPTIONS
  # The program's blocking waits yield to the page while they sleep.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['emscripten_sleep','morvik_page_wait_for_key','morvik_page_wait_for_restart','morvik_page_yield']"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  # The wasm inside the script, so that the page is one file that works from file:// too.
  -sSINGLE_FILE=1
  --js-library=${PAGE_LIBRARY})

# One page a language: its program, and the page made from the template.
function(morvik_page name language lang title help ended restart save_picture save_counts)
  add_executable(${name}-program src/frontends/web/main.cpp)
  target_link_libraries(${name}-program PRIVATE morvik_app morvik_web)
  target_compile_definitions(${name}-program PRIVATE MORVIK_LANGUAGE=${language})
  target_link_options(${name}-program PRIVATE ${MORVIK_PAGE_LINK_OPTIONS})
  set_target_properties(${name}-program PROPERTIES OUTPUT_NAME ${name} SUFFIX .js
                        LINK_DEPENDS ${PAGE_LIBRARY})
  set(page ${CMAKE_BINARY_DIR}/${name}.html)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PAGE_TEMPLATE} -DSCRIPT=$<TARGET_FILE:${name}-program>
            -DPAGE=${page} -DLANG=${lang} -DTITLE=${title} -DHELP=${help} -DENDED=${ended}
            -DRESTART=${restart} "-DSAVE_PICTURE=${save_picture}" "-DSAVE_COUNTS=${save_counts}" -P ${CMAKE_SOURCE_DIR}/cmake/make_page.cmake
    DEPENDS ${name}-program ${PAGE_TEMPLATE} ${CMAKE_SOURCE_DIR}/cmake/make_page.cmake
    COMMENT "Writing the page ${name}.html")
  add_custom_target(${name}-page ALL DEPENDS ${page})
endfunction()

morvik_page(morvik-e English en "MORVIK_E"
  "S pause · D diagram · P back to the board · + − pace · Esc end · F11 full screen · the browser keeps Ctrl+W, Ctrl+T and Ctrl+N"
  "MORVIK_E has ended." "Start again" "Save picture" "Save counts")
morvik_page(morvik-a German de "MORVIK_A"
  "H Pause · T Tabelle · W zurück zum Brett · + − Tempo · Esc Ende · F11 Vollbild · Strg+W, Strg+T und Strg+N behält der Browser"
  "MORVIK_A ist beendet." "Neu starten" "Bild speichern" "Zahlen speichern")

# The number tests of the native build, compiled here too and run with node:
# number texts, the number scanner and the seed come out the same with this
# C++ library as with the native one (target web_number_tests, built on
# request). GoogleTest from Debian's source package.
set(MORVIK_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources")
if(EXISTS ${MORVIK_GTEST_SOURCE_DIR}/src/gtest-all.cc)
  add_library(web_gtest STATIC EXCLUDE_FROM_ALL ${MORVIK_GTEST_SOURCE_DIR}/src/gtest-all.cc
                                               ${MORVIK_GTEST_SOURCE_DIR}/src/gtest_main.cc)
  target_include_directories(web_gtest PUBLIC ${MORVIK_GTEST_SOURCE_DIR}/include
                                       PRIVATE ${MORVIK_GTEST_SOURCE_DIR})
  target_compile_options(web_gtest PRIVATE -w)
  add_executable(web_number_tests EXCLUDE_FROM_ALL tests/screen/number_text_test.cpp
                 tests/board/number_scanner_test.cpp tests/state/random_generator_test.cpp)
  target_link_libraries(web_number_tests PRIVATE morvik_app web_gtest)
  # One file: this emscripten would fetch a wasm file beside it, which newer node refuses.
  target_link_options(web_number_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
endif()
