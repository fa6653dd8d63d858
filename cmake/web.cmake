# The browser build: the same program sources for emscripten, as
# self-contained pages: one a language of the list (morvik-e.html for
# MORVIK_E) and morvik.html with every language.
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

# Link-time optimisation: 7 KB less wasm (3 KB gzipped), at the same speed.
add_compile_options(-flto)
add_link_options(-flto)

# The layers as in the native build, with the page in place of SDL.
morvik_layers(${FONT_SOURCE})
morvik_layer(morvik_web platform/web LINKS morvik_platform morvik_picture morvik_keep)

set(PAGE_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/page_library.js)
set(PAGE_TEMPLATE ${CMAKE_SOURCE_DIR}/src/frontends/web/page.html.in)
set(MORVIK_PAGE_LINK_OPTIONS
  # The program's blocking waits yield to the page while they sleep.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['emscripten_sleep','morvik_page_wait_for_key','morvik_page_wait_for_restart','morvik_page_yield']"
  # Asyncify takes every function that may make an indirect call for one that
  # may sleep, and so the allocator (its new-handler), printf's and strtod's
  # stream calls and the type checks of dynamic_cast, with every caller of
  # theirs: about 70 KB of the program's 243 KB of wasm; and the keeping of
  # files, the figures and the spoken sentences, the observers of the
  # program's events, and the console's presenting. None of them
  # sleeps; one that comes to wait for keys or a frame must leave this list.
  "-sASYNCIFY_REMOVE=['operator.new*','__shgetc','out','printf_core','snprintf','__vfprintf_internal','__cxxabiv1::*','dynCall_*','strto*','scanexp','morvik::formatFree*','morvik::KeepOnRequest::*','morvik::ObserverList::*','*MomentsOnPage::*','morvik::Console::presentIfChanged*']"
  -sALLOW_MEMORY_GROWTH=1
  # The small allocator: 6 KB less than dlmalloc, and the program allocates little.
  -sMALLOC=emmalloc
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  # The page hands the program only its wasm (page.html.in): none of the
  # runtime's other Module fields are read.
  "-sINCOMING_MODULE_JS_API=['instantiateWasm']"
  # Every browser that unpacks the page's wasm (DecompressionStream) has TextDecoder.
  -sTEXTDECODER=2
  # Not -Oz at the link: 9 KB less (5 KB gzipped), but the fastest pace falls
  # from about 19,000 balls a second to 850.
  --js-library=${PAGE_LIBRARY})

# One program for every language: a page of one language names it in the
# page, morvik.html takes ?lang= or the browser's languages.
add_executable(morvik-program src/frontends/web/main.cpp)
target_link_libraries(morvik-program PRIVATE morvik_app morvik_web)
target_link_options(morvik-program PRIVATE ${MORVIK_PAGE_LINK_OPTIONS})
set_target_properties(morvik-program PROPERTIES OUTPUT_NAME morvik SUFFIX .js
                      LINK_DEPENDS ${PAGE_LIBRARY})
# The linked wasm, beside the script, goes into each page gzipped (see
# make_page.cmake), by zopfli: 5 % less than gzip -9.
find_program(ZOPFLI zopfli REQUIRED)
set(PAGE_WASM ${CMAKE_BINARY_DIR}/morvik.wasm.gz)
add_custom_command(
  OUTPUT ${PAGE_WASM}
  COMMAND ${ZOPFLI} ${CMAKE_BINARY_DIR}/morvik.wasm
  DEPENDS morvik-program
  COMMENT "Packing the program's wasm")
# The program's script, emscripten's runtime with the page's library, goes in
# compressed by terser, enclosed in a function that takes the page's Module so
# that its top-level names are local and shortened too: 17 KB less, 3 KB
# gzipped. Debian's terser finds its modules in Debian's node folder.
find_program(TERSER terser REQUIRED)
set(PAGE_SCRIPT ${CMAKE_BINARY_DIR}/morvik.min.js)
add_custom_command(
  OUTPUT ${PAGE_SCRIPT}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${TERSER} $<TARGET_FILE:morvik-program> --enclose Module:Module --compress --mangle
          -o ${PAGE_SCRIPT}
  DEPENDS morvik-program
  COMMENT "Compressing the program's script")
# Made once, before the pages: with each page's target making them for
# itself, a page could read one while another page's command wrote it.
add_custom_target(morvik-page-parts DEPENDS ${PAGE_WASM} ${PAGE_SCRIPT})

# A page: the template with the program inlined; `language` "" for the page
# that chooses, and `lang`, `title` what it says before the program runs.
function(morvik_page name language lang title)
  set(page ${CMAKE_BINARY_DIR}/${name}.html)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PAGE_TEMPLATE} -DSCRIPT=${PAGE_SCRIPT}
            -DWASM=${PAGE_WASM} -DPAGE=${page} -DLANG=${lang} -DLANGUAGE=${language} -DTITLE=${title}
            -P ${CMAKE_SOURCE_DIR}/cmake/make_page.cmake
    DEPENDS ${PAGE_SCRIPT} ${PAGE_WASM} ${PAGE_TEMPLATE} ${CMAKE_SOURCE_DIR}/cmake/make_page.cmake
    COMMENT "Writing the page ${name}.html")
  add_custom_target(${name}-page ALL DEPENDS ${page})
  add_dependencies(${name}-page morvik-page-parts)
endfunction()

# A page of each language of the list, named by its program (morvik-e.html).
set(PAGE_NAMES morvik)
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  string(TOLOWER ${program} name)
  string(REPLACE "_" "-" name ${name})
  morvik_page(${name} ${code} ${code} ${program})
  list(APPEND PAGE_NAMES ${name})
endforeach()
morvik_page(morvik "" en MORVIK)

# Beside the pages where a web server serves them: a web app manifest with
# the program's icon drawn at its sizes, and a service worker that keeps the
# pages for a start without the network.
set(ICON_GENERATOR ${CMAKE_BINARY_DIR}/host/make_icon)
add_custom_command(
  OUTPUT ${ICON_GENERATOR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${MORVIK_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp
          ${CMAKE_SOURCE_DIR}/src/picture/drawn_icon.cpp ${CMAKE_SOURCE_DIR}/src/keep/png_encoder.cpp
          -o ${ICON_GENERATOR}
  DEPENDS tools/make_icon.cpp src/picture/drawn_icon.cpp src/picture/drawn_icon.h
          src/keep/png_encoder.cpp src/keep/png_encoder.h
  COMMENT "Building the icon generator for the build machine")
set(APP_FILES ${CMAKE_BINARY_DIR}/morvik.webmanifest)
configure_file(src/frontends/web/morvik.webmanifest ${CMAKE_BINARY_DIR}/morvik.webmanifest COPYONLY)
foreach(size 192 512)
  set(icon ${CMAKE_BINARY_DIR}/morvik-${size}.png)
  add_custom_command(OUTPUT ${icon} COMMAND ${ICON_GENERATOR} --png ${size} ${icon}
                     DEPENDS ${ICON_GENERATOR} COMMENT "Drawing the icon of ${size} pixels")
  list(APPEND APP_FILES ${icon})
endforeach()
set(PAGE_FILES)
foreach(name ${PAGE_NAMES})
  list(APPEND PAGE_FILES ${CMAKE_BINARY_DIR}/${name}.html)
endforeach()
list(JOIN PAGE_FILES "|" PAGE_LIST)
set(WORKER ${CMAKE_BINARY_DIR}/morvik-sw.js)
set(WORKER_TEMPLATE ${CMAKE_SOURCE_DIR}/src/frontends/web/service_worker.js.in)
add_custom_command(
  OUTPUT ${WORKER}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${WORKER_TEMPLATE} -DWORKER=${WORKER} "-DPAGES=${PAGE_LIST}"
          -P ${CMAKE_SOURCE_DIR}/cmake/make_service_worker.cmake
  DEPENDS ${PAGE_FILES} ${WORKER_TEMPLATE} ${CMAKE_SOURCE_DIR}/cmake/make_service_worker.cmake
  COMMENT "Writing the pages' service worker" VERBATIM)
add_custom_target(morvik-app-files ALL DEPENDS ${APP_FILES} ${WORKER})
# After the pages, which the worker lists, so that it does not write them too.
add_dependencies(morvik-app-files morvik-page morvik-e-page morvik-a-page morvik-f-page morvik-s-page)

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
  add_executable(web_number_tests EXCLUDE_FROM_ALL tests/console/number_text_test.cpp
                 tests/board/number_scanner_test.cpp tests/state/random_generator_test.cpp)
  target_link_libraries(web_number_tests PRIVATE morvik_app web_gtest)
  # One file: this emscripten would fetch a wasm file beside it, which newer node refuses.
  target_link_options(web_number_tests PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
endif()
