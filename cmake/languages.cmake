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
foreach(line ${MORVIK_LANGUAGES})
  morvik_language_fields("${line}" program language code)
  foreach(home src/state/language_${code}.cpp)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${home})
      message(FATAL_ERROR "${language} (${program}) has no ${home}")
    endif()
  endforeach()
  string(TOLOWER ${language} name)
  string(APPEND enumerators "    ${language},\n")
  string(APPEND entries "    LanguageListed{Language::${language}, \"${name}\", \"${code}\", \"${program}\"},\n")
endforeach()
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
