#!/usr/bin/python3
"""Rebuilds every sprite and sound file of the game under assets/.

Run with Debian's python3 (it needs python3-cairo, and vorbis-tools for the sounds):
    /usr/bin/python3 tools/make_assets.py [ASSETS_DIR]
The output is deterministic: the same sources give the same files on every run.
"""

import os
import sys

try:
    from assets import cars, effects, gem, icons, logo, sounds, track, ui_shapes
except ImportError as missing:
    sys.exit(f"make_assets: {missing}; run with /usr/bin/python3 and install python3-cairo")

BUILDERS = (cars, track, gem, effects, ui_shapes, icons, logo, sounds)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(root, "assets")
    written = []
    try:
        for builder in BUILDERS:
            written += builder.build(assets_dir)
    except OSError as error:
        sys.exit(f"make_assets: {error}")
    for path in written:
        print(os.path.relpath(path, assets_dir))
    sounds.report(assets_dir)
    print(f"make_assets: wrote {len(written)} files under {assets_dir}")


if __name__ == "__main__":
    main(sys.argv)
