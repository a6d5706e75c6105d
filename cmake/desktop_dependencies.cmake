# The desktop build's libraries, from the system's Debian packages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
find_package(SQLite3 REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)

add_library(drift_sdl INTERFACE)
target_link_libraries(drift_sdl INTERFACE PkgConfig::SDL2)
add_library(drift_openal INTERFACE)
target_link_libraries(drift_openal INTERFACE PkgConfig::OPENAL)
add_library(drift_vorbis INTERFACE)
target_link_libraries(drift_vorbis INTERFACE PkgConfig::VORBISFILE)

# Talking to a score service (platform/net): Boost.Beast over Asio, TLS from OpenSSL, on a thread.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
add_library(drift_net INTERFACE)
target_link_libraries(drift_net INTERFACE Boost::headers OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
