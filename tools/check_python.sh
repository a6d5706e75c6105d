#!/usr/bin/env bash
# Fails, naming each problem, when Python files break the project's flake8 rules (.flake8):
# pycodestyle's layout and pyflakes' unused and undefined names.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 -m flake8 --version >/dev/null 2>&1 ||
  { echo "flake8 not found: ./setup.sh installs python3-flake8" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.py')
else
  mapfile -t files < <(find tools tests bench -name '*.py')
fi
/usr/bin/python3 -m flake8 "${files[@]}"
echo "all ${#files[@]} Python files follow .flake8"
