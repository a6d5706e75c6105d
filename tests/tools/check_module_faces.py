#!/usr/bin/python3
"""Checks that each engine module keeps its inside to itself: a header under
src/platform/MODULE/detail/ is included only by that module's own files and by the engine's unit
tests (tests/platform/), never by the game, the interface, the app or anything else. Prints each
include that looks inside another module, and exits 1 if there is any."""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
INCLUDE = re.compile(r'#\s*include\s+"platform/([a-z_]+)/detail/([^"]+)"')
FOLDERS = ["src", "tests", "bench", "fuzz"]


def may_look_inside(path, module):
    relative = os.path.relpath(path, ROOT).replace(os.sep, "/")
    return relative.startswith(f"src/platform/{module}/") or relative.startswith("tests/platform/")


def main():
    problems = []
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        found = INCLUDE.search(line)
                        if found and not may_look_inside(path, found.group(1)):
                            problems.append(f"{os.path.relpath(path, ROOT)}:{number}: includes "
                                            f"platform/{found.group(1)}/detail/{found.group(2)}, "
                                            f"which only the {found.group(1)} module itself may use")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
