# What `cmake --install` puts under its prefix, and the Debian package that
# CPack makes of the same files (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(MORVIK_MAINTAINER "MORVIK developers <morvik@example.org>" CACHE STRING
    "Maintainer of the Debian package, as \"name <address>\"")
set(MORVIK_HOMEPAGE "https://morvik.example.org" CACHE STRING
    "The project's web home; the AppStream screenshot lies under it")
set(MORVIK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Each program of a language (morvik_program) has its menu entry and manual page.
get_property(MORVIK_PROGRAMS GLOBAL PROPERTY MORVIK_PROGRAMS)
install(TARGETS ${MORVIK_PROGRAMS} morvik-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

list(TRANSFORM MORVIK_PROGRAMS PREPEND data/ OUTPUT_VARIABLE MORVIK_DESKTOP_ENTRIES)
list(TRANSFORM MORVIK_DESKTOP_ENTRIES APPEND .desktop)
install(FILES ${MORVIK_DESKTOP_ENTRIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${MORVIK_ICON_SIZES})
  install(FILES ${MORVIK_ICON_DIR}/${size}x${size}/morvik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(data/morvik.metainfo.xml.in ${MORVIK_GENERATED_DIR}/org.example.morvik.metainfo.xml
               @ONLY)
install(FILES ${MORVIK_GENERATED_DIR}/org.example.morvik.metainfo.xml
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

# Manual pages and the changelog, with the version filled in, go in
# compressed, as Debian has them.
set(MORVIK_MANUAL_PAGES ${MORVIK_PROGRAMS} morvik-headless)
list(TRANSFORM MORVIK_MANUAL_PAGES APPEND .6)
set(MORVIK_COMPRESSED_FILES)
foreach(file ${MORVIK_MANUAL_PAGES} changelog)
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
add_custom_target(morvik_compressed_docs ALL DEPENDS ${MORVIK_COMPRESSED_FILES})
list(TRANSFORM MORVIK_MANUAL_PAGES PREPEND ${MORVIK_GENERATED_DIR}/)
list(TRANSFORM MORVIK_MANUAL_PAGES APPEND .gz)
install(FILES ${MORVIK_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Manual pages in the language of their program, where there is one
# (data/LANG/NAME.6.in), under man/LANG/man6.
file(GLOB MORVIK_TRANSLATED_PAGES RELATIVE ${CMAKE_SOURCE_DIR}/data CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/*/*.6.in)
foreach(translated ${MORVIK_TRANSLATED_PAGES})
  get_filename_component(lang ${translated} DIRECTORY)
  get_filename_component(page ${translated} NAME_WLE)
  set(plain ${MORVIK_GENERATED_DIR}/${lang}/${page})
  configure_file(data/${translated} ${plain} @ONLY)
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND gzip -9 -n -c ${plain} > ${plain}.gz
    DEPENDS ${plain}
    COMMENT "Compressing ${lang}/${page}")
  add_custom_target(morvik_manual_${lang}_${page} ALL DEPENDS ${plain}.gz)
  install(FILES ${plain}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
endforeach()

# The licence in the form Debian reads it, share/doc/morvik/copyright, made
# from the repository's LICENSE so that the two never differ.
file(READ LICENSE MORVIK_LICENSE_TEXT)
string(REGEX REPLACE "\n+$" "" MORVIK_LICENSE_TEXT "${MORVIK_LICENSE_TEXT}")
string(REPLACE "\n\n" "\n.\n" MORVIK_LICENSE_TEXT "${MORVIK_LICENSE_TEXT}")
string(REPLACE "\n" "\n " MORVIK_LICENSE_TEXT "${MORVIK_LICENSE_TEXT}")
configure_file(data/copyright.in ${MORVIK_GENERATED_DIR}/copyright @ONLY)
install(FILES README.md ${MORVIK_GENERATED_DIR}/copyright ${MORVIK_GENERATED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pictures the README shows, where its links find them.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VENDOR "MORVIK developers")
set(CPACK_PACKAGE_CONTACT "${MORVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nail board that shows the binomial distribution")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/data/package-description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVIK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when the window is to speak; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
