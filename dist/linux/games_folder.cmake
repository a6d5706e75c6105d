# Run by CPack on the folder it packs: Debian keeps a game's programs in /usr/games, so the .deb
# moves them there from usr/bin, where `cmake --install` puts them for a prefix of one's own.
# The game finds its assets from either (<program's folder>/../share/drift-hook).
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${usr}/bin ${usr}/games)
