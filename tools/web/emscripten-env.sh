# Sourced by the web build scripts: finds the emscripten to build with and sets up what its tools
# need when the system's node is not Debian's own. Debian's emscripten by default; DRIFT_EMSCRIPTEN
# names the folder of another (the one holding emcc, emcmake and cmake/Modules/Platform/), whose
# tools then come first and whose toolchain file configures the game ($emscripten_toolchain).
if [ -n "${DRIFT_EMSCRIPTEN:-}" ]; then
  export PATH="$DRIFT_EMSCRIPTEN:$PATH"
fi
if ! command -v emcc >/dev/null 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
  echo "The browser build needs emscripten (Debian package 'emscripten'): run ./setup.sh" >&2
  exit 1
fi
emscripten_root=${DRIFT_EMSCRIPTEN:-$(dirname "$(readlink -f "$(command -v emcc)")")}
emscripten_toolchain=$emscripten_root/cmake/Modules/Platform/Emscripten.cmake
if [ ! -f "$emscripten_toolchain" ]; then
  echo "No emscripten toolchain file at $emscripten_toolchain (DRIFT_EMSCRIPTEN=${DRIFT_EMSCRIPTEN:-unset})" >&2
  exit 1
fi
# Debian's emscripten looks for Debian's acorn module.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
