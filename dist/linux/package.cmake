# The desktop package: the game with its menu entry, its icon, its AppStream metadata and its
# manual page, so that it shows in a desktop's application menu. `cpack -G DEB` in the build
# folder makes the .deb.
set(DRIFT_APP_ID org.drifthook.DriftHook)
set(DRIFT_PACKAGE drift-hook)
set(package_files ${PROJECT_BINARY_DIR}/package)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DRIFT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DRIFT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The package's own name starts the game as well as `drift` does.
file(MAKE_DIRECTORY ${package_files})
file(CREATE_LINK drift ${package_files}/drift-hook SYMBOLIC)
install(FILES ${package_files}/drift-hook DESTINATION ${CMAKE_INSTALL_BINDIR})
# Drawn by tools/make_icons.py; the window shows the same picture (assets/icons).
foreach(size 192 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/drift-hook-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${DRIFT_APP_ID}.png)
endforeach()

# The manual page is made from the program's own --help, so it lists the options the game has;
# drift.h2m adds what --help leaves out. Both names of the program lead to it. Games' pages are
# in section 6.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man is missing (./setup.sh installs it): it writes the game's manual page")
endif()
set(man_page ${package_files}/drift.6)
add_custom_command(
  OUTPUT ${man_page}.gz
  COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION}
          --include=${CMAKE_CURRENT_LIST_DIR}/drift.h2m --output=${man_page} $<TARGET_FILE:drift>
  COMMAND gzip -9nf ${man_page}
  DEPENDS drift ${CMAKE_CURRENT_LIST_DIR}/drift.h2m
  COMMENT "Writing the manual page drift(6)"
  VERBATIM)
# Debian's changelog of a package of its own makers, compressed as Debian keeps it.
set(changelog ${package_files}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND sh -c "gzip -9nc < \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_LIST_DIR}/changelog ${changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(drift_package_files ALL DEPENDS ${man_page}.gz ${changelog})
file(CREATE_LINK drift.6.gz ${package_files}/drift-hook.6.gz SYMBOLIC)
install(FILES ${man_page}.gz ${package_files}/drift-hook.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DRIFT_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DRIFT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "Drift Hook developers")
set(CPACK_PACKAGE_CONTACT "Drift Hook developers <drift-hook@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch drift racing game")
set(CPACK_PACKAGE_DESCRIPTION
    "The car drives itself along a road built piece by piece ahead of it; hold
to hook onto the nearest drift point and swing round it, let go to straighten.
Solo runs for a high score, races against rivals, and a garage of cars bought
with gems.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# A game's programs live in /usr/games on Debian.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/games_folder.cmake)
# The libraries the game links, found by dpkg-shlibdeps (dpkg-dev) in the built program, and
# Debian's DejaVu fonts, which the game draws its text with (it ships no copy).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
