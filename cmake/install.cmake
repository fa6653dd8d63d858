# What `cmake --install` puts under its prefix, and the Debian package that
# CPack makes of the same files (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

# Who builds the package names himself as Debian's tools take it: from
# DEBFULLNAME and DEBEMAIL (or EMAIL) when they are set; otherwise the
# package names the project's developers at an address under .invalid, a
# name that is never delivered, until MORVIK_MAINTAINER gives a real one.
if(DEFINED ENV{DEBFULLNAME} AND (DEFINED ENV{DEBEMAIL} OR DEFINED ENV{EMAIL}))
  if(DEFINED ENV{DEBEMAIL})
    set(maintainer_address "$ENV{DEBEMAIL}")
  else()
    set(maintainer_address "$ENV{EMAIL}")
  endif()
  set(maintainer_default "$ENV{DEBFULLNAME} <${maintainer_address}>")
else()
  set(maintainer_default "MORVIK developers <morvik@maintainer.invalid>")
endif()
set(MORVIK_MAINTAINER "${maintainer_default}" CACHE STRING
    "Maintainer of the Debian package, as \"name <address>\"")
set(MORVIK_HOMEPAGE "" CACHE STRING
    "The project's web home, if it has one: the package and the AppStream metadata name it, and the AppStream screenshot lies under it (left out when empty)")
set(MORVIK_APPSTREAM_ID "org.morvik.morvik" CACHE STRING
    "AppStream id of the programs, in reverse-DNS form")
if(MORVIK_HOMEPAGE)
  set(MORVIK_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${MORVIK_HOMEPAGE}</url>")
  set(MORVIK_METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The board after 200 balls at p = 0.5</caption>
      <image>${MORVIK_HOMEPAGE}/screenshots/board.png</image>
    </screenshot>
  </screenshots>")
else()
  set(MORVIK_METAINFO_HOMEPAGE "")
  set(MORVIK_METAINFO_SCREENSHOTS "")
endif()
set(MORVIK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Each program of a language (morvik_program) has its menu entry and manual page.
get_property(MORVIK_PROGRAMS GLOBAL PROPERTY MORVIK_PROGRAMS)
install(TARGETS ${MORVIK_PROGRAMS} morvik-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entries and the AppStream metadata, in every language of the list.
set(MORVIK_LANGUAGE_FILES)
foreach(program ${MORVIK_PROGRAMS})
  set(entry ${MORVIK_GENERATED_DIR}/applications/${program}.desktop)
  morvik_language_file(${entry} desktop ARGUMENTS ${program})
  list(APPEND MORVIK_LANGUAGE_FILES ${entry})
endforeach()
install(FILES ${MORVIK_LANGUAGE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${MORVIK_ICON_SIZES})
  install(FILES ${MORVIK_ICON_DIR}/${size}x${size}/morvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(data/morvik.metainfo.xml.in ${MORVIK_GENERATED_DIR}/morvik.metainfo.xml.in @ONLY)
set(metainfo ${MORVIK_GENERATED_DIR}/${MORVIK_APPSTREAM_ID}.metainfo.xml)
morvik_language_file(${metainfo} appstream ARGUMENTS ${MORVIK_GENERATED_DIR}/morvik.metainfo.xml.in
                     DEPENDS ${MORVIK_GENERATED_DIR}/morvik.metainfo.xml.in)
list(APPEND MORVIK_LANGUAGE_FILES ${metainfo})
# The package's description names the builds; the package is made after the build.
morvik_language_file(${MORVIK_GENERATED_DIR}/package-description.txt package-description
                     ARGUMENTS ${CMAKE_SOURCE_DIR}/data/package-description.txt.in
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/package-description.txt.in)
list(APPEND MORVIK_LANGUAGE_FILES ${MORVIK_GENERATED_DIR}/package-description.txt)
install(FILES ${MORVIK_GENERATED_DIR}/${MORVIK_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pages for the browser, from a browser build (preset "web"), under
# share/morvik, when that build has made them, with their web app manifest,
# icons and service worker: a school's web server can serve that folder as it is.
set(MORVIK_PAGES_DIR "" CACHE PATH "Folder of a browser build whose pages are installed too")
if(MORVIK_PAGES_DIR)
  install(CODE "
    file(GLOB pages \"${MORVIK_PAGES_DIR}/morvik*.html\" \"${MORVIK_PAGES_DIR}/morvik.webmanifest\"
                    \"${MORVIK_PAGES_DIR}/morvik-sw.js\" \"${MORVIK_PAGES_DIR}/morvik-[0-9]*.png\")
    if(pages)
      file(INSTALL \${pages} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/morvik\")
    else()
      message(STATUS \"No pages in ${MORVIK_PAGES_DIR}: build the preset web first to install them\")
    endif()")
endif()

# The runner's manual page and the changelog, with the version and the
# build's languages filled in, go in compressed, as Debian has them.
set(names)
set(codes)
set(references)
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  string(TOLOWER ${language} name)
  list(APPEND names ${name})
  list(APPEND codes ${code})
  list(APPEND references ".BR ${program} (6)")
endforeach()
# "a, b, c or d"
function(morvik_in_turn variable)
  list(POP_BACK ARGN last)
  list(JOIN ARGN ", " text)
  set(${variable} "${text} or ${last}" PARENT_SCOPE)
endfunction()
morvik_in_turn(MORVIK_LANGUAGE_NAMES ${names})
morvik_in_turn(MORVIK_LANGUAGE_CODES ${codes})
list(JOIN references ",\n" MORVIK_PROGRAM_REFERENCES)
list(POP_FRONT references MORVIK_FIRST_PROGRAM_REFERENCE)
list(JOIN references ",\n" MORVIK_OTHER_PROGRAM_REFERENCES)
set(MORVIK_COMPRESSED_FILES)
foreach(file morvik-headless.6 changelog)
  set(plain ${MORVIK_GENERATED_DIR}/${file})
  configure_file(data/${file}.in ${plain} @ONLY)
  set(compressed ${MORVIK_GENERATED_DIR}/${file}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND gzip -9 -n -c ${plain} > ${compressed}
    DEPENDS ${plain}
    COMMENT "Compressing ${file}")
  list(APPEND MORVIK_COMPRESSED_FILES ${compressed})
endforeach()
install(FILES ${MORVIK_GENERATED_DIR}/morvik-headless.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The window programs' manual pages, one for each program in each language of
# the list (the entry "manual" of data/languages/CODE.txt): written by
# make_manual from the programs' own option and language tables, the first
# language's under man6, the others under man/CODE/man6, where man finds them
# for a reader of that language.
add_executable(make_manual tools/make_manual.cpp)
target_include_directories(make_manual PRIVATE src ${CMAKE_SOURCE_DIR})
target_link_libraries(make_manual PRIVATE morvik_window)
set(MORVIK_MANUAL_PAGES)
foreach(build_line ${MORVIK_LANGUAGES})
  morvik_language_fields("${build_line}" program build_language build_code)
  foreach(page_line ${MORVIK_LANGUAGES})
    morvik_language_fields("${page_line}" page_program page_language tag)
    set(page ${MORVIK_GENERATED_DIR}/man/${tag}/${program}.6)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVIK_GENERATED_DIR}/man/${tag}
      COMMAND make_manual ${build_code} ${tag} ${PROJECT_VERSION} ${MORVIK_LANGUAGE_DATA_DIR} ${page}
      COMMAND gzip -9 -n -c ${page} > ${page}.gz
      DEPENDS make_manual ${MORVIK_LANGUAGE_DATA_DIR}/${tag}.txt
      COMMENT "Writing the manual page ${tag}/${program}.6")
    list(APPEND MORVIK_MANUAL_PAGES ${page}.gz)
    list(GET MORVIK_LANGUAGES 0 first_line)
    if(page_line STREQUAL first_line)
      install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    else()
      install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${tag}/man6)
    endif()
  endforeach()
endforeach()
add_custom_target(morvik_compressed_docs ALL
                  DEPENDS ${MORVIK_COMPRESSED_FILES} ${MORVIK_MANUAL_PAGES} ${MORVIK_LANGUAGE_FILES})

# The licences in the form Debian reads them, share/doc/morvik/copyright:
# MORVIK's from the repository's LICENSE so that the two never differ, and
# the one of the console font the programs take glyphs from.
function(morvik_copyright_text file variable)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
morvik_copyright_text(LICENSE MORVIK_LICENSE_TEXT)
morvik_copyright_text(data/OFL-1.1.txt MORVIK_OFL_TEXT)
configure_file(data/copyright.in ${MORVIK_GENERATED_DIR}/copyright @ONLY)
install(FILES README.md ${MORVIK_GENERATED_DIR}/copyright ${MORVIK_GENERATED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README is the user's part of the documents; the pictures it shows go
# with it, where its links find them (docs/'s texts are for developers).
file(READ README.md readme)
string(REGEX MATCHALL "\\(docs/[A-Za-z0-9_-]+\\.png\\)" readme_pictures "${readme}")
list(REMOVE_DUPLICATES readme_pictures)
list(TRANSFORM readme_pictures REPLACE "^\\((.*)\\)$" "\\1")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md)
install(FILES ${readme_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VENDOR "MORVIK developers")
set(CPACK_PACKAGE_CONTACT "${MORVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nail board that shows the binomial distribution")
# The description is written at build time, which comes after CPack's own
# check at configure time: the template passes that, and cpack reads the
# written file.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/data/package-description.txt.in)
set(CPACK_PROJECT_CONFIG_FILE ${MORVIK_GENERATED_DIR}/cpack_project.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     CONTENT "set(CPACK_PACKAGE_DESCRIPTION_FILE ${MORVIK_GENERATED_DIR}/package-description.txt)\n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(MORVIK_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVIK_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when the window is to speak; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
