#!/usr/bin/env bash
# The site and the score service on one address: drift-server on a free loopback port, its board in
# the player's data folder, and serve.py in front of it passing /api/ and /healthz through.
#   tools/web/serve_with_board.sh DRIFT_SERVER SITE PORT
# When either stops, the other is stopped too.
set -euo pipefail
usage="usage: serve_with_board.sh DRIFT_SERVER SITE PORT"
server=${1:?$usage}
site=${2:?$usage}
port=${3:?$usage}
data=${XDG_DATA_HOME:-$HOME/.local/share}/drift-hook
mkdir -p "$data"
said=$(mktemp)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -f "$said"' EXIT
trap 'exit 130' INT TERM
"$server" --db "$data/board.db" --listen 127.0.0.1 --port 0 --behind-proxy >"$said" &
pids+=($!)
# Its first line names the port it took; a server that cannot start says why on stderr and exits.
service=""
for _ in $(seq 300); do
  service=$(grep -o -m1 'http://127\.0\.0\.1:[0-9]*' "$said" || true)
  [ -n "$service" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || { echo "serve_with_board.sh: drift-server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$service" ] || { echo "serve_with_board.sh: drift-server named no port" >&2; exit 1; }
/usr/bin/python3 "$(dirname "$0")/serve.py" "$site" "$port" --service "$service" &
pids+=($!)
wait -n "${pids[@]}"
