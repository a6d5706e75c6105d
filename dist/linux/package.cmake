# The desktop package: the game with its menu entry, its icon and its AppStream metadata, so that
# it shows in a desktop's application menu. `cpack -G DEB` in the build folder makes the .deb.
set(DRIFT_APP_ID org.drifthook.DriftHook)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DRIFT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DRIFT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The package's own name starts the game as well as `drift` does.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
file(CREATE_LINK drift ${PROJECT_BINARY_DIR}/package/drift-hook SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/package/drift-hook DESTINATION ${CMAKE_INSTALL_BINDIR})
# Drawn by tools/make_icons.py.
foreach(size 192 512)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/drift-hook-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${DRIFT_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drift-hook)
set(CPACK_PACKAGE_VENDOR "Drift Hook developers")
set(CPACK_PACKAGE_CONTACT "Drift Hook developers <drift-hook@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch drift racing game")
set(CPACK_PACKAGE_DESCRIPTION
    "The car drives itself along a road built piece by piece ahead of it; hold to hook onto the
nearest drift point and swing round it, let go to straighten. Solo runs for a high score, races
against rivals, and a garage of cars bought with gems.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the game links, found by dpkg-shlibdeps (dpkg-dev) in the built program, and
# Debian's DejaVu fonts, which the game draws its text with (it ships no copy).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
