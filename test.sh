#!/usr/bin/env bash
# Builds the game and runs every test. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build=${DRIFT_BUILD_DIR:-build}
# The same configuration everywhere (CMakePresets.json's dev: warnings are errors); CI only adds
# the passes at the end.
cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
# The browser tests' driver, the JavaScript linter and Lighthouse, as their package-lock.json files pin them
# (nothing downloads a browser).
for folder in tests/web tools/lint bench/web; do
  npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error >/dev/null
done
# The browser version too, into build-web/site, which the browser tests load.
tools/web/build.sh
# Tests never touch a real display or sound card unless they start their own.
env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# CI also runs everything again under the sanitizers with 50 autoplayer sessions, and each fuzz
# target for a few seconds (docs/RELIABILITY.md); DRIFT_SANITIZE_PASS=1 / DRIFT_FUZZ_PASS=1 ask
# for them elsewhere.
if [ "${CI:-}" = true ] || [ "${DRIFT_SANITIZE_PASS:-}" = 1 ]; then tests/reliability/sanitizer_pass.sh; fi
if [ "${CI:-}" = true ] || [ "${DRIFT_FUZZ_PASS:-}" = 1 ]; then fuzz/run.sh 5; fi
