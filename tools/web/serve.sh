#!/usr/bin/env bash
# Serves the browser version's site folder on this machine only: tools/web/serve.sh SITE PORT.
set -euo pipefail
site=$1 port=$2
echo "Drift Hook in the browser: http://127.0.0.1:$port/  (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
