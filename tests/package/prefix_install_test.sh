#!/usr/bin/env bash
# `cmake --install` into a prefix gives a game that finds its own assets however it is started,
# wherever the prefix is moved to, and says where it looked when they are gone.
set -euo pipefail
build=$1
# shellcheck source=tests/package/installed_game.sh
. "$(dirname "$0")/installed_game.sh"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
game=$scratch/moved/bin/drift
expect_it_plays "$game"

# Started through a link on another folder, as a launcher or a PATH entry would start it.
mkdir "$scratch/links"
ln -s "$game" "$scratch/links/drift"
expect_it_plays "$scratch/links/drift"

# Without its assets the installed game stops with a message naming the place it looked, and
# does not fall back on the source tree's assets.
rm -r "$scratch/moved/share/drift-hook"
run_installed "$game"
[ "$status" = 2 ] || fail "with its assets gone the game exited with $status: $out $err"
grep -q "^drift: game assets not found.*$scratch/moved/share/drift-hook" <<<"$err" ||
  fail "the message does not name the place looked in: $err"
echo "ok: without its assets: $err"
