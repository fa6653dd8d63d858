# Copies the pages for the browser (NAMES, as "morvik.html|morvik-e.html", of
# a browser build, the preset "web") into the folder of the Windows zip,
# beside the programs.
# Usage: cmake -DPAGES=BROWSER_BUILD_DIR -DNAMES=PAGE|... -DTO=ZIP_FOLDER -P cmake/zip_pages.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" names "${NAMES}")
foreach(name ${names})
  if(NOT EXISTS ${PAGES}/${name})
    message(FATAL_ERROR "${PAGES}/${name} is missing: build the preset web first "
                        "(cmake --preset web && cmake --build --preset web)")
  endif()
  file(COPY ${PAGES}/${name} DESTINATION ${TO})
endforeach()
