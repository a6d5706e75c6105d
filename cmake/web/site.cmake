# The browser version's static site: <build>/site holds drift.js, drift.wasm, drift.data (the
# assets/ tree and the fonts' subsets, preloaded) and the page's own files from web/, copied as
# they are. Any static web host can serve the folder.
set(DRIFT_SITE_DIR ${PROJECT_BINARY_DIR}/site)

# The page has no system fonts: subsets of Debian's, cut down to what the game's texts use.
set(DRIFT_WEB_FONTS ${PROJECT_BINARY_DIR}/fonts)
add_custom_command(OUTPUT ${DRIFT_WEB_FONTS}/DejaVuSans.ttf ${DRIFT_WEB_FONTS}/DejaVuSans-Bold.ttf
                   COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py ${DRIFT_WEB_FONTS}
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py
                   COMMENT "Cutting the fonts down to the game's characters")
# drift.data's tree: the assets with their pictures recompressed, and those fonts.
set(DRIFT_WEB_DATA ${PROJECT_BINARY_DIR}/data)
file(GLOB_RECURSE DRIFT_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${DRIFT_WEB_DATA}/.staged
                   COMMAND ${PROJECT_SOURCE_DIR}/tools/web/stage_data.sh ${PROJECT_SOURCE_DIR}/assets ${DRIFT_WEB_FONTS}
                           ${DRIFT_WEB_DATA}
                   COMMAND ${CMAKE_COMMAND} -E touch ${DRIFT_WEB_DATA}/.staged
                   DEPENDS ${DRIFT_ASSET_FILES} ${DRIFT_WEB_FONTS}/DejaVuSans.ttf ${DRIFT_WEB_FONTS}/DejaVuSans-Bold.ttf
                           ${PROJECT_SOURCE_DIR}/tools/web/stage_data.sh
                   COMMENT "Laying out the game's data for the page")
add_custom_target(drift_web_data DEPENDS ${DRIFT_WEB_DATA}/.staged)
add_dependencies(drift drift_web_data)

set_target_properties(drift PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DRIFT_SITE_DIR})
target_link_options(drift PRIVATE
  # The page defines `var Module` (canvas, arguments, print, status, locateFile) before drift.js.
  -sMODULARIZE=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/prefs/progress_storage_browser.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/audio/audio_unlock_browser.js"
  # FS for the page's store; ENV so a benchmark can pick SDL's renderer before the game starts.
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV]
  # What the page and the --pre-js scripts call (docs/ARCHITECTURE.md); naming them here also links
  # them in, as nothing in the program calls them. The fetch bridge (platform/net) hands each answer
  # over in memory it takes and gives back.
  -sEXPORTED_FUNCTIONS=[_main,_drift_web_back,_drift_progress_not_kept,_drift_progress_kept_again,_drift_http_done,_malloc,_free]
  # The program sits at the root of the page's file system, so it finds the assets where it
  # would find an installed game's.
  "SHELL:--preload-file ${DRIFT_WEB_DATA}@/share/${DRIFT_ASSET_FOLDER}"
  "SHELL:--exclude-file ${DRIFT_WEB_DATA}/.staged"
  # Only the page: no code for node or workers, nor for browsers without TextDecoder.
  -sENVIRONMENT=web
  -sTEXTDECODER=2)
set_property(TARGET drift APPEND PROPERTY LINK_DEPENDS ${DRIFT_WEB_DATA}/.staged
             ${PROJECT_SOURCE_DIR}/src/platform/prefs/progress_storage_browser.js
             ${PROJECT_SOURCE_DIR}/src/platform/audio/audio_unlock_browser.js)

# A change under web/ shows up on the next build; version.js names the site's version and files
# for the page's offline cache; last, every file gets its brotli and gzip copies beside it.
add_custom_target(drift_site ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/web -DTO=${DRIFT_SITE_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy_page.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${DRIFT_SITE_DIR} -P ${PROJECT_SOURCE_DIR}/tools/web/site_version.cmake
  COMMAND ${PROJECT_SOURCE_DIR}/tools/web/compress_site.sh ${DRIFT_SITE_DIR}
  COMMENT "Copying the page (web/) into ${DRIFT_SITE_DIR}, with compressed copies")
add_dependencies(drift_site drift)
