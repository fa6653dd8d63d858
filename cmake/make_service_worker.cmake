# Writes the pages' service worker, its cache named after the pages it keeps.
# cmake -DTEMPLATE=... -DWORKER=... -DPAGES="a.html|b.html" -P cmake/make_service_worker.cmake

string(REPLACE "|" ";" pages "${PAGES}")
set(hashes "")
foreach(page ${pages})
  file(SHA256 ${page} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 PAGES_HASH "${hashes}")
string(SUBSTRING ${PAGES_HASH} 0 16 PAGES_HASH)
configure_file(${TEMPLATE} ${WORKER} @ONLY)
