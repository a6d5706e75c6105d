# The browser build's libraries: compiled from Debian's source packages by tools/web/build-deps.sh
# into a cache under the build tree (done once; later configures find it built), then found
# there as CMake packages. Sound is emscripten's own OpenAL on Web Audio; the sounds are decoded by
# libvorbis, as on the desktop.
set(DRIFT_WEB_PREFIX ${PROJECT_BINARY_DIR}/deps/prefix)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/web/build-deps.sh ${PROJECT_BINARY_DIR}
                RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "The browser build's libraries could not be built (see above)")
endif()
# First, before emscripten's own sysroot, whose SDL2 package file would ask for its ports.
list(PREPEND CMAKE_FIND_ROOT_PATH ${DRIFT_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${DRIFT_WEB_PREFIX})

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image's package file asks for libpng even when its own stb_image reads the PNGs.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Ogg CONFIG REQUIRED)
find_package(Vorbis CONFIG REQUIRED)

add_library(drift_sdl INTERFACE)
target_link_libraries(drift_sdl INTERFACE SDL2::SDL2-static SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static)
add_library(drift_openal INTERFACE)
# The page's own fetch() carries the score service's requests (platform/net).
add_library(drift_net INTERFACE)
target_link_libraries(drift_openal INTERFACE openal)
add_library(drift_vorbis INTERFACE)
target_link_libraries(drift_vorbis INTERFACE Vorbis::vorbisfile)

# Debian's emscripten looks for Debian's acorn module when it links.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# What the libc++ of Debian's emscripten 3.1.6 lacks of C++20 (see the headers there).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM's JavaScript names the C++ arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
# The game reports broken content with C++ exceptions: WebAssembly's own, which every current
# browser runs, smaller and quicker than emscripten's JavaScript ones.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The first visit downloads all the code: the preset builds it for size (MinSizeRel), the
# rasterizer's row loops aside (src/CMakeLists.txt), and the link, over the whole game at once
# (link-time optimization), squeezes it further.
add_compile_options(-flto)
add_link_options(-flto -Oz)
