#!/usr/bin/env bash
# The whole test suite, then 50 headless autoplayer sessions (solo and race in turn), on the build
# with AddressSanitizer and UndefinedBehaviorSanitizer (CMake preset "asan", in build-asan). Any
# sanitizer report fails it.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
# Tests never touch a real display or sound card unless they start their own.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --preset asan -j"$(nproc)"
tests/reliability/autoplay_runs.sh build-asan/drift 50
