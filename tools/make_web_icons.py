#!/usr/bin/python3
"""Draws the browser build's icons and its loading screen's wordmark into web/.

Run with Debian's python3 (it needs python3-cairo):  /usr/bin/python3 tools/make_web_icons.py [WEB_DIR]
Deterministic like tools/make_assets.py; the PNGs are committed.
"""

import os
import sys
from functools import partial

try:
    from assets import app_icon, logo
    from assets.canvas import write_sprites
except ImportError as missing:
    sys.exit(f"make_web_icons: {missing}; run with /usr/bin/python3 and install python3-cairo")

ICONS = {f"icon-{size}{'-maskable' if maskable else ''}.png": partial(app_icon.icon, size, maskable)
         for size in (192, 512) for maskable in (False, True)}


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    web_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(root, "web")
    written = write_sprites(os.path.join(web_dir, "icons"), ICONS)
    written += write_sprites(web_dir, {"logo.png": logo.logo})
    for path in written:
        print(os.path.relpath(path, web_dir))


if __name__ == "__main__":
    main(sys.argv)
