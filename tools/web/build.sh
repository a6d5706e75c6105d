#!/usr/bin/env bash
# Builds the browser version: its libraries once (build-deps.sh), then the game, into the site
# folder <web build dir>/site (default build-web/site; DRIFT_WEB_BUILD_DIR moves it), configured
# by CMakePresets.json's preset "web" with the toolchain of the emscripten in use
# (emscripten-env.sh: DRIFT_EMSCRIPTEN names another one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/emscripten-env.sh"
root=$(cd "$here/../.." && pwd)
build=${DRIFT_WEB_BUILD_DIR:-$root/build-web}
jobs=${DRIFT_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
"$here/build-deps.sh" "$build"
cd "$root"
cmake --preset web -B "$build" --toolchain "$emscripten_toolchain" >/dev/null
cmake --build "$build" -j"$jobs"
echo "The browser version is in $build/site"
