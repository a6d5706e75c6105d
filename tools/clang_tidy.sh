#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file under src/ and fails on
# any warning. It reads the compile commands of the build folder (default build/, configured by
# ./test.sh or `cmake --preset dev`); a few minutes on a few cores, so CI does not run it.
#   tools/clang_tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang_tidy: $build/compile_commands.json is missing; configure the build first (./test.sh)" >&2
  exit 1
fi
run-clang-tidy -p "$build" -quiet -j"$(nproc)" "$PWD/src/"
