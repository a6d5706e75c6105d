#!/usr/bin/env bash
# Builds the game and starts it. Installs what it needs first.
#   ./play.sh [game options]      the desktop game (./play.sh --help lists the options)
#   ./play.sh --web [--port N]    the browser version, served on http://127.0.0.1:8080 with the
#                                 score service behind the same address (its board in
#                                 $XDG_DATA_HOME/drift-hook/board.db)
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
if [ "${1:-}" = --web ]; then
  shift
  port=8080
  while [ $# -gt 0 ]; do
    case $1 in
      --port) port=${2:?--port needs a number}; shift 2 ;;
      *) echo "play.sh --web: unknown option $1 (only --port N)" >&2; exit 2 ;;
    esac
  done
  [[ $port =~ ^[0-9]+$ ]] || { echo "play.sh --web: --port needs a number, not '$port'" >&2; exit 2; }
  tools/web/build.sh
  build=${DRIFT_BUILD_DIR:-build}
  cmake --preset dev -B "$build" >/dev/null
  cmake --build "$build" -j"$(nproc)" --target drift-server
  exec tools/web/serve_with_board.sh "$build/drift-server" "${DRIFT_WEB_BUILD_DIR:-build-web}/site" "$port"
fi
build=${DRIFT_BUILD_DIR:-build}
cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target drift
exec "$build/drift" "$@"
