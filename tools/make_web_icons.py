#!/usr/bin/python3
"""Draws the browser build's icons into web/icons: the game's own icon (tools/make_icons.py) at
192 and 512 pixels, the same on the scene's mint as a maskable icon (its picture inside the
middle 80 %, the circle a phone's launcher may cut it to), and a 48-pixel one for the browser's
tab (the page's first visit fetches it, so it is kept small).

Run with Debian's python3 (it needs python3-cairo):  /usr/bin/python3 tools/make_web_icons.py [WEB_DIR]
Deterministic like tools/make_assets.py; the PNGs are committed.
"""

import os
import sys
from functools import partial

try:
    import cairo

    import make_icons
    from assets.canvas import new_canvas, set_rgba, write_sprites
except ImportError as missing:
    sys.exit(f"make_web_icons: {missing}; run with /usr/bin/python3 and install python3-cairo")

MASKABLE_SAFE = 0.8


def maskable(size):
    surface, ctx = new_canvas(size, size)
    set_rgba(ctx, make_icons.SKY)
    ctx.paint()
    margin = (1 - MASKABLE_SAFE) / 2 * size
    ctx.translate(margin, margin)
    ctx.scale(MASKABLE_SAFE, MASKABLE_SAFE)
    ctx.set_source_surface(make_icons.icon(size))
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    return surface


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    web_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(root, "web")
    icons = {}
    for size in make_icons.SIZES:
        icons[f"icon-{size}.png"] = partial(make_icons.icon, size)
        icons[f"icon-{size}-maskable.png"] = partial(maskable, size)
    icons["icon-48.png"] = partial(make_icons.icon, 48)
    written = write_sprites(os.path.join(web_dir, "icons"), icons)
    for path in written:
        print(os.path.relpath(path, web_dir))


if __name__ == "__main__":
    main(sys.argv)
