# The Windows build (preset "windows", MinGW-w64): each program one .exe with
# SDL2 and the C++ runtime linked in, its icon and its properties, and the
# zip that takes them to a school's PCs (target windows-zip).
# Included by CMakeLists.txt in place of the install rules.

# The known folders (the user's pictures) come from the shell, and so does
# the wide command line split into its arguments.
target_link_libraries(morvik_keep PUBLIC shell32 ole32 uuid)
target_link_libraries(morvik_platform PUBLIC shell32)

function(morvik_windows_resources target description language)
  set(MORVIK_RC_ICON ${MORVIK_ICON_DIR}/morvik.ico)
  set(MORVIK_RC_NAME ${target})
  set(MORVIK_RC_DESCRIPTION ${description})
  set(MORVIK_RC_LANGUAGE ${language})
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${MORVIK_RC_ICON})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} morvik_icon_files)  # which makes the .ico
endfunction()

# Windows' number of each program's language, for its properties.
set(MORVIK_WINDOWS_LANGUAGE_English 0409)
set(MORVIK_WINDOWS_LANGUAGE_German 0407)
set(MORVIK_WINDOWS_LANGUAGE_French 040C)
set(MORVIK_WINDOWS_LANGUAGE_Spanish 0C0A)

# The window programs have no console window of their own, and say what they
# are as their menu entries do; the runner is a console program.
get_property(MORVIK_PROGRAMS GLOBAL PROPERTY MORVIK_PROGRAMS)
foreach(program ${MORVIK_PROGRAMS})
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  get_target_property(definitions ${program} COMPILE_DEFINITIONS)
  list(FILTER definitions INCLUDE REGEX "^MORVIK_LANGUAGE=")
  string(REPLACE "MORVIK_LANGUAGE=" "" language "${definitions}")
  if(NOT DEFINED MORVIK_WINDOWS_LANGUAGE_${language})
    message(FATAL_ERROR "no Windows language number for ${language} (cmake/windows.cmake)")
  endif()
  file(STRINGS data/${program}.desktop comment REGEX "^Comment=")
  string(REPLACE "Comment=" "MORVIK - " description "${comment}")
  morvik_windows_resources(${program} "${description}" ${MORVIK_WINDOWS_LANGUAGE_${language}})
endforeach()
morvik_windows_resources(morvik-headless "MORVIK without a window: key scripts, JSON and PNG" 0409)

# The command-line tests of the runner and the window programs drive them
# through a POSIX shell; tests/windows/ holds the Windows programs against the
# Linux ones instead.
set(MORVIK_TESTS_NOT_HERE ${CMAKE_SOURCE_DIR}/tests/frontends/runner_command_test.cpp
                          ${CMAKE_SOURCE_DIR}/tests/frontends/window_command_test.cpp)

# The generators run on the build machine before anything needs their output.
add_dependencies(morvik_screen host_tools)
add_dependencies(morvik_icon_files host_tools)

# The zip: the programs stripped, the pages for the browser beside them (from
# the browser build in MORVIK_PAGES_DIR), the read-me in four languages, the
# licences.
set(MORVIK_PAGES_DIR "" CACHE PATH "Folder of a browser build whose pages go into the zip")
if(NOT MORVIK_PAGES_DIR)
  message(FATAL_ERROR "MORVIK_PAGES_DIR names no browser build: the zip holds its pages (the preset windows sets it)")
endif()
set(MORVIK_SDL_LICENCE ${SDL2_DIR}/../../../share/licenses/SDL2/LICENSE.txt)
set(MORVIK_ZIP_NAME morvik-${PROJECT_VERSION}-windows-x86_64)
set(MORVIK_ZIP ${CMAKE_BINARY_DIR}/${MORVIK_ZIP_NAME}.zip)
set(zip_folder ${CMAKE_BINARY_DIR}/zip/${MORVIK_ZIP_NAME})
# The pages there now, so that the zip is packed again when they change.
set(zip_pages)
foreach(page morvik.html morvik-e.html morvik-a.html morvik-f.html morvik-s.html)
  if(EXISTS ${MORVIK_PAGES_DIR}/${page})
    list(APPEND zip_pages ${MORVIK_PAGES_DIR}/${page})
  endif()
endforeach()
set(zip_programs)
set(strip_commands)
foreach(program ${MORVIK_PROGRAMS} morvik-headless)
  list(APPEND zip_programs $<TARGET_FILE:${program}>)
  list(APPEND strip_commands COMMAND ${CMAKE_STRIP} ${zip_folder}/$<TARGET_FILE_NAME:${program}>)
endforeach()
add_custom_command(
  OUTPUT ${MORVIK_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${zip_programs} ${zip_folder}
  ${strip_commands}
  COMMAND ${CMAKE_COMMAND} -DPAGES=${MORVIK_PAGES_DIR} -DTO=${zip_folder} -P ${CMAKE_SOURCE_DIR}/cmake/zip_pages.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/data/windows/README.txt -DOUT=${zip_folder}/README.txt
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${zip_folder}/LICENSE.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${MORVIK_SDL_LICENCE} -DOUT=${zip_folder}/LICENSE-SDL2.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${MORVIK_ZIP} --format=zip ${MORVIK_ZIP_NAME}
  DEPENDS ${MORVIK_PROGRAMS} morvik-headless data/windows/README.txt LICENSE cmake/windows_text.cmake
          cmake/zip_pages.cmake ${zip_pages}
  COMMENT "Packing ${MORVIK_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${MORVIK_ZIP})
