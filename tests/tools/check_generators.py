#!/usr/bin/python3
"""Runs every asset generator under tools/ into a scratch folder and checks that each file it
writes is, byte for byte, the one committed under assets/: a generator and its output are never
out of step. Prints every file that differs, and exits 1 if any does."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATORS = [
    "tools/make_assets.py",
    "tools/track/make_templates.py",
    "tools/rivals/make_rivals.py",
    "tools/make_icons.py",
]


def written_files(folder):
    for parent, _, names in os.walk(folder):
        for name in names:
            yield os.path.relpath(os.path.join(parent, name), folder)


def check(generator):
    with tempfile.TemporaryDirectory() as scratch:
        run = subprocess.run(["/usr/bin/python3", os.path.join(ROOT, generator), scratch],
                             capture_output=True, text=True, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        if run.returncode != 0:
            return [f"{generator} failed: {run.stderr.strip() or run.stdout.strip()}"]
        files = sorted(written_files(scratch))
        if not files:
            return [f"{generator} wrote nothing"]
        problems = []
        for rel in files:
            committed = os.path.join(ROOT, "assets", rel)
            if not os.path.isfile(committed):
                problems.append(f"{generator} writes assets/{rel}, which is not committed")
            elif not filecmp.cmp(os.path.join(scratch, rel), committed, shallow=False):
                problems.append(f"{generator} writes assets/{rel} differently from the committed file")
        print(f"{generator}: {len(files)} files as committed" if not problems else f"{generator}: differs")
        return problems


def main():
    problems = [problem for generator in GENERATORS for problem in check(generator)]
    for problem in problems:
        print(problem)
    if problems:
        print("run the generator from the project root and commit what it writes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
