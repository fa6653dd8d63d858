# When the programs are built for another system (preset "windows"), the
# font, icon and language-file generators still run here: the same project is
# configured a second time for the build machine, and only they are built there. The tests
# take GoogleTest from its sources, compiled for the target.
include(ExternalProject)
include(ProcessorCount)
ProcessorCount(host_jobs)
set(MORVIK_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(MORVIK_HOST_TOOLS make_font make_icon make_language_files)
set(MORVIK_HOST_TOOL_FILES)
foreach(tool ${MORVIK_HOST_TOOLS})
  list(APPEND MORVIK_HOST_TOOL_FILES ${MORVIK_HOST_DIR}/${tool})
endforeach()
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${MORVIK_HOST_DIR}
  CMAKE_ARGS -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release -DMORVIK_FONT_DIR=${MORVIK_FONT_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${MORVIK_HOST_TOOLS} --parallel ${host_jobs}
  BUILD_ALWAYS ON  # its own build decides what is out of date
  BUILD_BYPRODUCTS ${MORVIK_HOST_TOOL_FILES}
  INSTALL_COMMAND "")
foreach(tool ${MORVIK_HOST_TOOLS})
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${MORVIK_HOST_DIR}/${tool})
endforeach()

if(BUILD_TESTING)
  # Listed when ctest runs them (under wine, in the test run's own prefix),
  # not when they are built.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  set(MORVIK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MORVIK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
