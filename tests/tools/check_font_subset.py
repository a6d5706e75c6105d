#!/usr/bin/python3
"""The browser's fonts hold every character the game's texts can draw: makes the subsets with the
build's own step (tools/web/subset_fonts.py) into a scratch folder, then checks each character of
every string in the content (assets/**/*.json) and of every string literal in the code (src/)
against both subsets' character maps. Prints each character that is missing with where it is used,
and exits 1 if any is."""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# A C++ string literal (raw literals aside), after comments are blanked out.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def texts():
    """(where, string) for every string the game could draw."""
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as src:
            for text in json_strings(json.load(src)):
                yield os.path.relpath(path, ROOT), text
    for pattern in ("*.cpp", "*.h"):
        for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", pattern), recursive=True)):
            with open(path, encoding="utf-8") as src:
                code = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group()), src.read())
            for match in LITERAL.finditer(code):
                line = code.count("\n", 0, match.start()) + 1
                yield f"{os.path.relpath(path, ROOT)}:{line}", match.group(1)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        made = subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "tools", "web", "subset_fonts.py"), scratch],
                              capture_output=True, text=True)
        if made.returncode != 0:
            print(f"the subsets could not be made: {made.stderr.strip() or made.stdout.strip()}")
            return 1
        fonts = {name: set(TTFont(os.path.join(scratch, name)).getBestCmap())
                 for name in sorted(os.listdir(scratch)) if name.endswith(".ttf")}
    if len(fonts) != 2:
        print(f"expected the two faces, found {sorted(fonts)}")
        return 1
    missing = {}
    count = 0
    for where, text in texts():
        count += 1
        for char in text:
            if ord(char) < 0x20:
                continue
            for name, cmap in fonts.items():
                if ord(char) not in cmap:
                    missing.setdefault((char, name), where)
    for (char, name), where in sorted(missing.items()):
        print(f"{name} lacks {char!r} (U+{ord(char):04X}), used in {where}: add it to tools/web/subset_fonts.py")
    if not missing:
        print(f"both subsets hold every character of {count} strings")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
