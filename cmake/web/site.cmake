# The browser version's static site: <build>/site holds drift.js, drift.wasm, drift.data (the
# assets/ tree, preloaded) and the page's own files from web/, copied as they are. Any static
# web host can serve the folder.
set(DRIFT_SITE_DIR ${PROJECT_BINARY_DIR}/site)

set_target_properties(drift PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DRIFT_SITE_DIR})
target_link_options(drift PRIVATE
  # The page defines `var Module` (canvas, arguments, print, status, locateFile) before drift.js.
  -sMODULARIZE=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/prefs/progress_storage_browser.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/audio/audio_unlock_browser.js"
  -sEXPORTED_RUNTIME_METHODS=[FS]
  # What the page and the --pre-js scripts call (docs/ARCHITECTURE.md); naming them here also links
  # them in, as nothing in the program calls them.
  -sEXPORTED_FUNCTIONS=[_main,_drift_web_back,_drift_progress_not_kept,_drift_progress_kept_again]
  # The program sits at the root of the page's file system, so it finds the assets where it
  # would find an installed game's.
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/share/${DRIFT_ASSET_FOLDER}"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE"
  # The desktop window's icons; the page has its own (web/icons).
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/icons")
set_property(TARGET drift APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/assets
             ${PROJECT_SOURCE_DIR}/src/platform/prefs/progress_storage_browser.js
             ${PROJECT_SOURCE_DIR}/src/platform/audio/audio_unlock_browser.js)

# A change under web/ shows up on the next build; version.js, written last, names the site's
# version and files for the page's offline cache.
add_custom_target(drift_site ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/web -DTO=${DRIFT_SITE_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy_page.cmake
  COMMAND ${CMAKE_COMMAND} -DSITE=${DRIFT_SITE_DIR} -P ${PROJECT_SOURCE_DIR}/tools/web/site_version.cmake
  COMMENT "Copying the page (web/) into ${DRIFT_SITE_DIR}")
add_dependencies(drift_site drift)
