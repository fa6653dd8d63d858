# The languages the program is built in, one line each: the window program,
# the language, its code (the primary language tag). A language's words are
# its table src/state/language_CODE.cpp and its file data/languages/CODE.txt;
# everything else, from the Language enum to the menu entries, is made from
# this list.
set(MORVIK_LANGUAGES
  "MORVIK_E English en"
  "MORVIK_A German de"
  "MORVIK_F French fr"
  "MORVIK_S Spanish es"
)

# morvik_language_fields(LINE PROGRAM LANGUAGE CODE): the three fields of one line.
macro(morvik_language_fields line program language code)
  string(REPLACE " " ";" _fields "${line}")
  list(GET _fields 0 ${program})
  list(GET _fields 1 ${language})
  list(GET _fields 2 ${code})
endmacro()

# The enum of the languages and their names, for src/state/language_table.h.
set(enumerators "")
set(entries "")
set(lines "")
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  foreach(home src/state/language_${code}.cpp data/languages/${code}.txt)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${home})
      message(FATAL_ERROR "${language} (${program}) has no ${home}")
    endif()
  endforeach()
  # A word left out of a table stops the build.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/state/language_${code}.cpp
                              PROPERTIES COMPILE_OPTIONS -Werror=missing-field-initializers)
  string(TOLOWER ${language} name)
  string(APPEND enumerators "    ${language},\n")
  string(APPEND entries "    LanguageListed{Language::${language}, \"${name}\", \"${code}\", \"${program}\"},\n")
  string(APPEND lines "${line}\n")
endforeach()
# The same list for the package's tests, which read the build folder.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/languages.txt CONTENT "${lines}")
set(MORVIK_LANGUAGE_LIST_HEADER ${CMAKE_BINARY_DIR}/generated/state/language_list.h)
file(CONFIGURE OUTPUT ${MORVIK_LANGUAGE_LIST_HEADER} @ONLY CONTENT [[
#pragma once
// Written by cmake/languages.cmake from the build's list of languages.

#include <array>
#include <string_view>

namespace morvik {

enum class Language {
@enumerators@};

struct LanguageListed {
    Language language;
    std::string_view name;     // "english", as the runner's --language takes it
    std::string_view code;     // "en", the primary language tag
    std::string_view program;  // "MORVIK_E"
};

inline constexpr std::array languageList = {
@entries@};

}  // namespace morvik
]])

# The files of every language (menu entries, AppStream, the Windows read-me)
# are written by tools/make_language_files.cpp from the data files; when the
# programs are built for another system, by its build for this machine.
set(MORVIK_LANGUAGE_DATA_DIR ${CMAKE_SOURCE_DIR}/data/languages)
set(MORVIK_LANGUAGE_DATA_FILES)
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  list(APPEND MORVIK_LANGUAGE_DATA_FILES ${MORVIK_LANGUAGE_DATA_DIR}/${code}.txt)
endforeach()
if(NOT CMAKE_CROSSCOMPILING AND NOT EMSCRIPTEN)
  add_executable(make_language_files tools/make_language_files.cpp)
  target_include_directories(make_language_files PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
endif()

# The builds with the words of their tables that the window, page and Windows
# tests type and wait for, in generated/builds.json; written with the runner,
# which those tests take from the same build folder.
if(NOT CMAKE_CROSSCOMPILING AND NOT EMSCRIPTEN)
  add_executable(make_build_words tools/make_build_words.cpp)
  target_link_libraries(make_build_words PRIVATE morvik_state)
  set(MORVIK_BUILD_WORDS ${CMAKE_BINARY_DIR}/generated/builds.json)
  add_custom_command(OUTPUT ${MORVIK_BUILD_WORDS} COMMAND make_build_words ${MORVIK_BUILD_WORDS}
                     DEPENDS make_build_words COMMENT "Writing the builds' words for the tests")
  add_custom_target(build_words DEPENDS ${MORVIK_BUILD_WORDS})
  cmake_language(DEFER CALL add_dependencies morvik-headless build_words)
endif()

# morvik_language_file(OUTPUT ARGUMENT...): OUTPUT written by make_language_files
# ARGUMENT... DATA_FOLDER ... OUTPUT, with the data files as its sources.
function(morvik_language_file output command)
  cmake_parse_arguments(PARSE_ARGV 2 file "" "" "ARGUMENTS;DEPENDS")
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND make_language_files ${command} ${MORVIK_LANGUAGE_DATA_DIR} ${file_ARGUMENTS} ${output}
    DEPENDS make_language_files ${MORVIK_LANGUAGE_DATA_FILES} ${file_DEPENDS}
    COMMENT "Writing ${output}")
endfunction()
