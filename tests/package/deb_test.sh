#!/usr/bin/env bash
# The .deb holds the game (as drift and drift-hook, in /usr/games as Debian keeps games), its
# assets, a valid menu entry, the icon and valid AppStream metadata that name one another, a
# manual page that lists the program's options, and the dependencies found by dpkg-shlibdeps;
# unpacked into a scratch root, the game in it plays. Debian's own rules are lintian_test.sh's.
set -euo pipefail
build=$1
# shellcheck source=tests/package/installed_game.sh
. "$(dirname "$0")/installed_game.sh"
need desktop-file-validate appstreamcli file man
pack_deb "$build"

id=org.drifthook.DriftHook
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -x "$root/usr/games/drift" ] || fail "no usr/games/drift in the package"
[ "$(readlink "$root/usr/games/drift-hook")" = drift ] || fail "usr/games/drift-hook does not lead to drift"
[ -d "$root/usr/share/drift-hook/resources" ] || fail "no assets in usr/share/drift-hook"
[ -f "$desktop" ] || fail "no menu entry $desktop"
[ -f "$metainfo" ] || fail "no AppStream metadata $metainfo"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
appstreamcli validate --no-net --strict "$metainfo" >"$scratch/appstream.log" ||
  fail "the AppStream metadata is not valid: $(cat "$scratch/appstream.log")"

# The entry starts the packaged program, names the packaged icon and sits in the games menu.
grep -qx 'Exec=drift' "$desktop" || fail "the menu entry does not start drift"
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "the menu entry is not in Game;ArcadeGame;"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
for size in 192 512; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon: $(file "$icon")"
done

# The manual page is the program's own: it lists the options --help gives.
man=$root/usr/share/man/man6
page=$(MANWIDTH=100 man -l "$man/drift.6.gz" 2>&1) || fail "man cannot show drift.6.gz: $page"
grep -q 'drift, drift-hook - one-touch drift racing game' <<<"$page" || fail "the manual page has no NAME line: $page"
for option in $("$root/usr/games/drift" --help | grep -o '^  --[a-z-]*'); do
  grep -q -- "^ *$option" <<<"$page" || fail "the manual page lacks $option: $page"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libopenal1 libsqlite3-0 libvorbisfile3 \
  fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "ok: $(basename "$deb") depends on $depends"
# The fonts come from Debian's package, never as a copy of their own.
fonts=$(find "$root" -name '*.ttf')
[ -z "$fonts" ] || fail "the package holds its own fonts: $fonts"

expect_it_plays "$root/usr/games/drift"
expect_it_plays "$root/usr/games/drift-hook"
