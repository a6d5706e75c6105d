#!/usr/bin/env bash
# The long soak: MINUTES (default 120) of simulated play, solo and race in turn, in one session on
# the sanitizer build; the live nodes, the live heap and the resident memory must stay flat.
#   tests/reliability/soak.sh 120
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:-120}
cmake --preset asan >/dev/null
cmake --build --preset asan --target app_tests -j"$(nproc)"
DRIFT_SOAK_MINUTES=$minutes build-asan/tests/app_tests --gtest_filter='Soak.*'
