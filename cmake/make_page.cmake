# Writes one page: the template with its texts and the program's script inlined.
# cmake -DTEMPLATE=... -DSCRIPT=... -DPAGE=... -DLANG=... -DLANGUAGE=... -DTITLE=...
#       -P cmake/make_page.cmake
# The program puts the page's texts in its language when it starts.

file(READ ${TEMPLATE} page)
file(READ ${SCRIPT} script)
# The script ends the page's <script> element where it holds this.
string(FIND "${script}" "</script" scriptEnd)
if(NOT scriptEnd EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds \"</script\" and cannot be inlined")
endif()
foreach(field LANG LANGUAGE TITLE)
  string(REPLACE "@PAGE_${field}@" "${${field}}" page "${page}")
endforeach()
# The script last, so that nothing in it is taken for a field.
string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${page}")
file(WRITE ${PAGE} "${page}")
