"""Copies the game's fonts from the system's DejaVu package, with their licence."""

import os
import shutil

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")


class MissingSource(Exception):
    pass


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


def build(assets_dir):
    out_dir = os.path.join(assets_dir, "fonts")
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name in FONTS:
        source = os.path.join(FONT_DIR, name)
        if not os.path.isfile(source):
            raise MissingSource(f"font {source} not found (install the fonts-dejavu-core package)")
        target = os.path.join(out_dir, name)
        shutil.copyfile(source, target)
        written.append(target)
    if not os.path.isfile(COPYRIGHT):
        raise MissingSource(f"font licence {COPYRIGHT} not found (install the fonts-dejavu-core package)")
    with open(COPYRIGHT, encoding="utf-8") as src:
        licence = fonts_licence(src.read())
    target = os.path.join(out_dir, "LICENSE")
    with open(target, "w", encoding="utf-8") as dst:
        dst.write(licence)
    written.append(target)
    return written
