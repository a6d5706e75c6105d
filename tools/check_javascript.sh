#!/usr/bin/env bash
# Fails, naming each problem, when JavaScript files break the project's ESLint rules
# (tools/lint/eslint.config.js); ESLint is pinned in tools/lint/package.json (test.sh installs it
# with npm ci). `--fix` lets ESLint rewrite what it can.
set -euo pipefail
cd "$(dirname "$0")/.."
eslint=tools/lint/node_modules/.bin/eslint
[ -x "$eslint" ] || { echo "ESLint not found: npm ci --prefix tools/lint (test.sh runs it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.js')
else
  mapfile -t files < <(find web src tests bench tools -name '*.js' -not -path '*/node_modules/*')
fi
fix=()
[ "${1:-}" = --fix ] && fix=(--fix)
"$eslint" --config tools/lint/eslint.config.js --max-warnings 0 "${fix[@]}" "${files[@]}"
echo "all ${#files[@]} JavaScript files follow tools/lint/eslint.config.js"
