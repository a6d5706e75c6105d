#!/usr/bin/env bash
# The game installed from the .deb opens its window with the game's icon, the picture the package
# installs for the menu: read back from the window's _NET_WM_ICON property on an X server of the
# test's own (no window manager is needed for that).
set -euo pipefail
build=$1
# shellcheck source=tests/package/installed_game.sh
. "$(dirname "$0")/installed_game.sh"
need Xvfb xdotool xprop
pack_deb "$build"

children=()
# The game and the server are stopped, and have ended, before their scratch folder goes.
trap 'for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done; wait; rm -rf "$scratch"' EXIT

# Waits, up to $1 seconds, until the command after it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# The server picks a free display itself and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
children+=($!)
wait_for 60 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
display=:$(cat "$scratch/display")

(cd "$scratch/elsewhere" &&
  exec env -i PATH=/usr/bin:/bin HOME="$scratch/home" DISPLAY="$display" \
    "$root/usr/games/drift" --window 360x640 --seconds 60 >"$scratch/run.out" 2>"$scratch/run.err") &
game=$!
children+=($game)
window=$(DISPLAY=$display timeout 60 xdotool search --sync --name '^Drift Hook$' | head -n 1) ||
  fail "the game's window did not show: $(cat "$scratch/run.err")"

# The icon as 32-bit numbers: its width, its height, then each pixel as ARGB, row by row.
icon_numbers() {
  DISPLAY=$display xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON 2>/dev/null |
    sed -n 's/^_NET_WM_ICON=//p' | tr -d ' ' | tr ',' '\n' >"$scratch/icon"
  [ -s "$scratch/icon" ]
}
wait_for 30 icon_numbers || fail "the window has no icon: $(cat "$scratch/run.err")"

size=192
pixel() { sed -n "$((3 + $2 * size + $1))p" "$scratch/icon"; }
[ "$(sed -n 1,2p "$scratch/icon" | paste -sd x)" = ${size}x$size ] ||
  fail "the icon is not ${size}x$size: $(head -c 200 "$scratch/icon")"
[ "$(wc -l <"$scratch/icon")" = $((2 + size * size)) ] || fail "the icon's pixels are cut short"
# The game's drawing: the icon's rounded corner is clear and the drift point in its middle white.
[ "$(pixel 0 0)" = 0 ] || fail "the icon's corner is not clear: $(pixel 0 0)"
[ "$(pixel 96 96)" = $((0xffffffff)) ] || fail "the icon's middle is not the white drift point: $(pixel 96 96)"
grep -i 'icon' "$scratch/run.err" && fail "the game spoke of its icon"
echo "ok: the installed game's window shows its ${size}x$size icon"
