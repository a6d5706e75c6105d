# Sourced by the web build scripts: checks that Debian's emscripten is there and sets up what its
# tools need when the system's node is not Debian's own.
if ! command -v emcc >/dev/null 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
  echo "The browser build needs emscripten (Debian package 'emscripten'): run ./setup.sh" >&2
  exit 1
fi
# Debian's emscripten looks for Debian's acorn module.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
