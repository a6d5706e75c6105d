#!/usr/bin/env bash
# Serves the browser version's site folder on this machine only, each file's compressed copy to a
# browser that accepts it (serve.py): tools/web/serve.sh SITE PORT.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/serve.py" "$@"
