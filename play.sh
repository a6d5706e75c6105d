#!/usr/bin/env bash
# Builds the game and starts it. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build=${DRIFT_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" --target drift
exec "$build/drift" "$@"
