#!/usr/bin/python3
"""Writes the browser build's fonts: Debian's DejaVu Sans and Sans Bold (fonts-dejavu-core) cut
down by fontTools' pyftsubset to the characters the game's texts use, with the fonts' licence.

Usage: /usr/bin/python3 tools/web/subset_fonts.py OUT_DIR
The desktop game reads the whole fonts from Debian's package; the page has no system fonts to
read, so these travel in its data. Everything else of the fonts is kept as it is (hinting, the
legacy kerning table FreeType reads), so text looks as it does on the desktop.
"""

import os
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
# Every printable ASCII character (scores, names, the interface's words), the two-way arrow
# of the mode card and the board's "Loading…". tests/tools/check_font_subset.py fails when a text
# needs another.
CHARACTERS = [chr(c) for c in range(0x20, 0x7F)] + ["\u21c4", "\u2026"]


def fonts_licence(copyright_text):
    """The upstream part of Debian's machine-readable copyright file, as plain text."""
    lines = []
    for line in copyright_text.splitlines():
        if line.startswith("Files: debian/"):
            break
        if line.startswith(("Format:", "Files:", "Source:")):
            continue
        if line.strip() == ".":
            lines.append("")
        else:
            lines.append((line[1:] if line.startswith(" ") else line).rstrip())
    body = "\n".join(lines).strip()
    return "DejaVu fonts: " + ", ".join(FONTS) + "\n\n" + body + "\n"


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: subset_fonts.py OUT_DIR")
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    unicodes = ",".join(f"U+{ord(c):04X}" for c in CHARACTERS)
    for name in FONTS:
        source = os.path.join(FONT_DIR, name)
        if not os.path.isfile(source):
            sys.exit(f"subset_fonts: {source} not found (install the fonts-dejavu-core package)")
        # pyftsubset, run as fontTools' module so that Debian's python3 finds it.
        command = ["/usr/bin/python3", "-m", "fontTools.subset", source, f"--unicodes={unicodes}",
                   f"--output-file={os.path.join(out_dir, name)}",
                   "--legacy-kern", "--name-IDs=*", "--name-languages=*", "--notdef-outline"]
        try:
            subprocess.run(command, check=True, capture_output=True, text=True)
        except subprocess.CalledProcessError as failed:
            if "No module named fontTools" in failed.stderr:
                sys.exit("subset_fonts: fontTools not found (install the python3-fonttools package)")
            sys.exit(f"subset_fonts: pyftsubset failed on {source}: {failed.stderr.strip()}")
    if not os.path.isfile(COPYRIGHT):
        sys.exit(f"subset_fonts: {COPYRIGHT} not found (install the fonts-dejavu-core package)")
    with open(COPYRIGHT, encoding="utf-8") as src:
        licence = fonts_licence(src.read())
    with open(os.path.join(out_dir, "LICENSE"), "w", encoding="utf-8") as dst:
        dst.write(licence)


if __name__ == "__main__":
    main(sys.argv)
