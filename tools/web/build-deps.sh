#!/usr/bin/env bash
# Compiles the libraries of the browser build with emscripten, once, into a cache under the web
# build tree: <web build dir>/deps/prefix (headers, static libraries, CMake package files).
# Sources come from Debian's source packages (fetch-sources.sh), at the desktop's versions;
# nothing else is downloaded, and emscripten's ports are never used.
# Usage: tools/web/build-deps.sh [web build dir]   (default: $DRIFT_WEB_BUILD_DIR or build-web)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/emscripten-env.sh"

build_root=$(realpath -m "${1:-${DRIFT_WEB_BUILD_DIR:-$here/../../build-web}}")
deps=$build_root/deps
prefix=$deps/prefix
jobs=${DRIFT_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
mkdir -p "$prefix/.built" "$deps/build"

# Libraries built by another emscripten are built again (a cache from before this record was kept
# was built by the only one there was then, Debian's).
compiler=$(emcc --version | sed -n 1p)
if [ -f "$prefix/.built/compiler" ] && [ "$(cat "$prefix/.built/compiler")" != "$compiler" ]; then
  echo "build-deps: $compiler is new here, building every library again"
  rm -f "$prefix/.built/"*=*
fi
echo "$compiler" >"$prefix/.built/compiler"

"$here/fetch-sources.sh" "$deps"

# Runs "build_<name>" for a source package unless this version, built this way, is already in the
# prefix.
build_once() {
  local name=$1 source=$deps/src/$1 stamp recipe
  recipe=$(declare -f "build_${name//-/_}" cmake_build | md5sum | cut -c1-8)
  stamp=$prefix/.built/$name=$(cat "$source/.version")-$recipe
  [ -f "$stamp" ] && return 0
  echo "build-deps: compiling $name $(cat "$source/.version")"
  local start=$SECONDS
  rm -rf "${deps:?}/build/$name"
  # A subshell of its own, so that the first failing command stops the build.
  set +e
  (set -e; "build_${name//-/_}" "$source" "$deps/build/$name") >"$deps/build/$name.log" 2>&1
  local status=$?
  set -e
  if [ $status -ne 0 ]; then
    echo "build-deps: $name failed; the last lines of $deps/build/$name.log:" >&2
    tail -n 30 "$deps/build/$name.log" >&2
    exit 1
  fi
  rm -f "$prefix/.built/$name="*
  touch "$stamp"
  echo "build-deps: $name done in $((SECONDS - start)) s"
}

# A library of the first frame's download is built for size (MinSizeRel) unless its speed is felt
# in play: the caller says Release for those.
cmake_build() {
  local source=$1 build=$2 type=${BUILD_TYPE:-MinSizeRel}
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE="$type" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j"$jobs"
  cmake --install "$build"
}

# Box2D steps every frame.
build_box2d() {
  BUILD_TYPE=Release cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Without the subsystems a page has no use for (haptics, sensors, power, locales, HID devices).
build_libsdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF
}

# Only what the game's TrueType fonts need: the TrueType driver and its tables (hinted by their
# own instructions, as the desktop's FreeType does for DejaVu) and the anti-aliased renderer. The
# module list is FreeType's own header, replaced in a copy of the source.
build_freetype() {
  local copy=$2/source
  mkdir -p "$2"
  cp -a "$1" "$copy"
  cat >"$copy/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  cmake_build "$copy" "$2/build" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

build_libsdl2_ttf() {
  cmake_build "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# PNG through SDL2_image's own stb_image backend; the game's images are all PNG.
build_libsdl2_image() {
  local off=() format
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_build "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF "${off[@]}"
}

# libogg's CMake measures its integer types by reading the compiled test program, which emcc
# writes as wasm where CMake cannot read it: the sizes are wasm32's, given.
build_libogg() {
  local sizes=() type size
  for type in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    size=${type#*:}
    type=${type%:*}
    sizes+=("-DHAVE_${type}_SIZE=TRUE" "-D${type}_SIZE=$size")
  done
  cmake_build "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}

# The decoder the game uses (vorbisfile) and what it stands on; the encoder comes along unused.
# Every sound is decoded while the game starts.
build_libvorbis() {
  BUILD_TYPE=Release cmake_build "$1" "$2" -DBUILD_TESTING=OFF
}

# SQLite's source package is the full tree: its native tools (tclsh) make the single-file
# amalgamation, which emcc then compiles for size without threads or extension loading, and
# without the write-ahead log, which needs shared memory that emscripten's file system lacks: the
# store then keeps a rollback journal, in the same file format. Left out too: what only other
# programs use (JSON functions, UTF-16 text, shared cache, deprecated calls, progress, trace and
# authorizer callbacks, statement completion, table-at-once queries, introspection pragmas).
build_sqlite3() {
  local source=$1 build=$2
  mkdir -p "$build"
  (cd "$build" && "$source/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c sqlite3.h)
  emcc -Os -c "$build/sqlite3.c" -o "$build/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE \
    -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
}

build_once box2d
build_once libsdl2
build_once freetype
build_once libsdl2-ttf
build_once libsdl2-image
build_once sqlite3
build_once libogg
build_once libvorbis

# nlohmann-json is header-only: the desktop's Debian package, headers and CMake files as they are.
if [ ! -f "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
