#!/usr/bin/env bash
# The .deb holds the game (as drift and drift-hook), its assets, a valid menu entry, the icon and
# valid AppStream metadata that name one another, and the dependencies found by dpkg-shlibdeps;
# unpacked into a scratch root, the game in it plays.
set -euo pipefail
build=$1
# shellcheck source=tests/package/installed_game.sh
. "$(dirname "$0")/installed_game.sh"
need cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch"/deb/*.deb)
if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single .deb: ${debs[*]}"; fi
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

id=org.drifthook.DriftHook
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -x "$root/usr/bin/drift" ] || fail "no usr/bin/drift in the package"
[ "$(readlink "$root/usr/bin/drift-hook")" = drift ] || fail "usr/bin/drift-hook does not lead to drift"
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

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libopenal1 libsqlite3-0 libvorbisfile3 \
  fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "ok: $(basename "$deb") depends on $depends"
# The fonts come from Debian's package, never as a copy of their own.
fonts=$(find "$root" -name '*.ttf')
[ -z "$fonts" ] || fail "the package holds its own fonts: $fonts"

expect_it_plays "$root/usr/bin/drift"
expect_it_plays "$root/usr/bin/drift-hook"
