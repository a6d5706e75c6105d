# Writes version.js into the browser build's site folder: the site's version (a hash of every file
# the site serves), the list of the files the offline cache keeps (web/sw.js reads both), and the
# sizes of the three files the first frame waits for (web/loader.js counts their bytes). The
# compressed copies beside the files are the same files to the browser: they are neither listed
# nor hashed.
# Usage: cmake -DSITE=<site folder> -P tools/web/site_version.cmake
if(NOT IS_DIRECTORY "${SITE}")
  message(FATAL_ERROR "site_version: no site folder at '${SITE}'")
endif()
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
# healthz is the site's own answer to "is a score service here?" (no), which a host running one
# answers in its place: asked of the network every time, never kept offline.
list(REMOVE_ITEM files version.js sw.js healthz)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(digests "")
set(names "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND names "'${file}', ")
endforeach()
file(SHA256 "${SITE}/sw.js" worker)
string(SHA256 version "${digests}sw.js ${worker}\n")
string(SUBSTRING "${version}" 0 16 version)
string(REGEX REPLACE ", $" "" names "${names}")
set(sizes "")
foreach(file drift.js drift.wasm drift.data)
  file(SIZE "${SITE}/${file}" size)
  string(APPEND sizes "'${file}': ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
set(text "// Written by the build (tools/web/site_version.cmake): the site's version, its files and the sizes of the game's.\nself.DRIFT_SITE = { version: '${version}', files: [${names}], sizes: { ${sizes} } };\n")
set(out "${SITE}/version.js")
if(EXISTS "${out}")
  file(READ "${out}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${out}" "${text}")
endif()
