#!/usr/bin/env bash
# The .deb keeps Debian's rules as lintian checks them: no error (the copyright and changelog
# files, the games section with the program in /usr/games, a manual page for each program...).
# Warnings are shown, not failed on.
set -euo pipefail
build=$1
# shellcheck source=tests/package/installed_game.sh
. "$(dirname "$0")/installed_game.sh"
need lintian
pack_deb "$build"

status=0
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
report=$(grep -v '^running with root privileges' "$scratch/lintian.log" || true)
errors=$(grep '^E: ' <<<"$report" || true)
[ -z "$errors" ] || fail "lintian reports errors in $(basename "$deb"):"$'\n'"$report"
[ "$status" = 0 ] || fail "lintian could not check $(basename "$deb") (exit $status):"$'\n'"$report"
echo "ok: lintian finds no error in $(basename "$deb")${report:+; it says:}"
[ -z "$report" ] || echo "$report"
