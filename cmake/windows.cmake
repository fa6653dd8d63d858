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

# The lines of the entry NAME of a language's data file, as VARIABLE.
function(morvik_language_entry code name variable)
  file(STRINGS ${MORVIK_LANGUAGE_DATA_DIR}/${code}.txt lines)
  set(entry)
  set(inside OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^@@ ")
      string(COMPARE EQUAL "${line}" "@@ ${name}" inside)
    elseif(inside)
      list(APPEND entry "${line}")
    endif()
  endforeach()
  if(NOT entry)
    message(FATAL_ERROR "data/languages/${code}.txt has no entry ${name}")
  endif()
  set(${variable} "${entry}" PARENT_SCOPE)
endfunction()

# The window programs have no console window of their own, and say what they
# are as their menu entries do in the first language of the list; Windows'
# number of each program's language comes from its data file. The runner is
# a console program.
get_property(MORVIK_PROGRAMS GLOBAL PROPERTY MORVIK_PROGRAMS)
list(GET MORVIK_LANGUAGES 0 first_line)
morvik_language_fields("${first_line}" first_program first_language first_code)
morvik_language_entry(${first_code} summary first_summary)
morvik_language_entry(${first_code} summary-of-other-builds other_summary)
morvik_language_entry(${first_code} language-names first_names)
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  morvik_language_entry(${code} windows-language windows_language)
  if(program STREQUAL first_program)
    set(description "${first_summary}")
  else()
    # The first language's name of the build's language, or else the build's own.
    morvik_language_entry(${code} language-names own_names)
    set(build_language_name)
    foreach(named IN LISTS own_names first_names)
      if(named MATCHES "^${code} (.*)$")
        set(build_language_name "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    string(REPLACE "{language}" "${build_language_name}" description "${other_summary}")
  endif()
  morvik_windows_resources(${program} "MORVIK - ${description}" ${windows_language})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORVIK_LANGUAGE_DATA_FILES})
morvik_windows_resources(morvik-headless "MORVIK without a window: key scripts, JSON and PNG" 0409)

# The command-line tests of the runner, the window programs and the language
# files' tool drive them through a POSIX shell; tests/windows/ holds the
# Windows programs against the Linux ones instead.
set(MORVIK_TESTS_NOT_HERE ${CMAKE_SOURCE_DIR}/tests/frontends/runner_command_test.cpp
                          ${CMAKE_SOURCE_DIR}/tests/frontends/window_command_test.cpp
                          ${CMAKE_SOURCE_DIR}/tests/tools/language_files_test.cpp)

# The generators run on the build machine before anything needs their output.
add_dependencies(morvik_console host_tools)
add_dependencies(morvik_icon_files host_tools)

# The zip: the programs stripped, the pages for the browser beside them (from
# the browser build in MORVIK_PAGES_DIR), the read-me in every language, the
# licences.
set(MORVIK_PAGES_DIR "" CACHE PATH "Folder of a browser build whose pages go into the zip")
if(NOT MORVIK_PAGES_DIR)
  message(FATAL_ERROR "MORVIK_PAGES_DIR names no browser build: the zip holds its pages (the preset windows sets it)")
endif()
set(MORVIK_SDL_LICENCE ${SDL2_DIR}/../../../share/licenses/SDL2/LICENSE.txt)
set(MORVIK_ZIP_NAME morvik-${PROJECT_VERSION}-windows-x86_64)
set(MORVIK_ZIP ${CMAKE_BINARY_DIR}/${MORVIK_ZIP_NAME}.zip)
set(zip_folder ${CMAKE_BINARY_DIR}/zip/${MORVIK_ZIP_NAME})
# The pages, morvik.html and one for each language of the list (morvik-e.html);
# those there now, so that the zip is packed again when they change.
set(pages morvik.html)
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  string(TOLOWER ${program} page)
  string(REPLACE "_" "-" page ${page})
  list(APPEND pages ${page}.html)
endforeach()
list(JOIN pages "|" page_names)
set(zip_pages)
foreach(page ${pages})
  if(EXISTS ${MORVIK_PAGES_DIR}/${page})
    list(APPEND zip_pages ${MORVIK_PAGES_DIR}/${page})
  endif()
endforeach()
# The read-me, a part for each language of the list.
set(MORVIK_README ${CMAKE_BINARY_DIR}/generated/README.txt)
morvik_language_file(${MORVIK_README} readme)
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
  COMMAND ${CMAKE_COMMAND} -DPAGES=${MORVIK_PAGES_DIR} -DNAMES=${page_names} -DTO=${zip_folder} -P ${CMAKE_SOURCE_DIR}/cmake/zip_pages.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${MORVIK_README} -DOUT=${zip_folder}/README.txt
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${zip_folder}/LICENSE.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -DIN=${MORVIK_SDL_LICENCE} -DOUT=${zip_folder}/LICENSE-SDL2.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/windows_text.cmake
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${MORVIK_ZIP} --format=zip ${MORVIK_ZIP_NAME}
  DEPENDS ${MORVIK_PROGRAMS} morvik-headless ${MORVIK_README} LICENSE cmake/windows_text.cmake
          cmake/zip_pages.cmake ${zip_pages}
  COMMENT "Packing ${MORVIK_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${MORVIK_ZIP})
