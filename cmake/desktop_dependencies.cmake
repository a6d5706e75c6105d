# The desktop build's libraries, from the system's Debian packages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(SQLite3 REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)

add_library(drift_sdl INTERFACE)
target_link_libraries(drift_sdl INTERFACE PkgConfig::SDL2)
add_library(drift_openal INTERFACE)
target_link_libraries(drift_openal INTERFACE PkgConfig::OPENAL)
