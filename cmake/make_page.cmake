# Writes one page: the template with its texts, the program's script and its
# wasm inlined.
# cmake -DTEMPLATE=... -DSCRIPT=... -DWASM=... -DPAGE=... -DLANG=... -DLANGUAGE=... -DTITLE=...
#       -P cmake/make_page.cmake
# The program puts the page's texts in its language when it starts.
#
# The wasm (WASM, already gzipped) goes in in base64, and the page unpacks it
# with the browser's DecompressionStream: the page stays one file that also
# works from file://, at less than half the bytes of the wasm's plain base64,
# and smaller gzipped for the network too, as the plain wasm's base64 gzips to
# a third more than the wasm.

file(READ ${TEMPLATE} page)
file(READ ${SCRIPT} script)
# The script ends the page's <script> element where it holds this.
string(FIND "${script}" "</script" scriptEnd)
if(NOT scriptEnd EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds \"</script\" and cannot be inlined")
endif()
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${WASM} OUTPUT_VARIABLE wasm RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${WASM}")
endif()
# The template's comments and indentation are for its reader: the page goes
# without them (its style comments, its markup comment, its script's comment
# lines and each line's leading blanks).
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" page "${page}")
string(REGEX REPLACE "<!--[^-]*-->\n" "" page "${page}")
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" page "${page}")
string(REGEX REPLACE "\n[ ]+" "\n" page "${page}")
string(REGEX REPLACE "\n\n+" "\n" page "${page}")
foreach(field LANG LANGUAGE TITLE)
  string(REPLACE "@PAGE_${field}@" "${${field}}" page "${page}")
endforeach()
# The wasm and the script last, so that nothing in them is taken for a field.
string(REPLACE "@PAGE_WASM@" "${wasm}" page "${page}")
string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${page}")
file(WRITE ${PAGE} "${page}")
