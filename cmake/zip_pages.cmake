# Copies the pages for the browser (morvik*.html of a browser build, the
# preset "web") into the folder of the Windows zip, beside the programs.
# Usage: cmake -DPAGES=BROWSER_BUILD_DIR -DTO=ZIP_FOLDER -P cmake/zip_pages.cmake
cmake_minimum_required(VERSION 3.25)
set(names morvik.html morvik-e.html morvik-a.html morvik-f.html morvik-s.html)
foreach(name ${names})
  if(NOT EXISTS ${PAGES}/${name})
    message(FATAL_ERROR "${PAGES}/${name} is missing: build the preset web first "
                        "(cmake --preset web && cmake --build --preset web)")
  endif()
  file(COPY ${PAGES}/${name} DESTINATION ${TO})
endforeach()
