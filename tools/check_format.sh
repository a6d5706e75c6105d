#!/usr/bin/env bash
# Fails, naming them, when C++ files differ from the project's .clang-format; `--fix` rewrites
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format not found: ./setup.sh installs it" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
mapfile -t differing < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#differing[@]} -gt 0 ]; then
  echo "${#differing[@]} files differ from .clang-format (tools/check_format.sh --fix rewrites them):"
  printf '  %s\n' "${differing[@]}"
  exit 1
fi
echo "all ${#files[@]} C++ files follow .clang-format"
