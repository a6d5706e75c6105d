#!/usr/bin/env bash
# The share of one core that the game uses while its menu sits idle in a real window. Under
# Xvfb (no display needed) on a 1920x1080 desktop, so the window opens at its default size.
# Usage: bench/idle_menu_cpu.sh [path/to/drift] [seconds measured, default 10]
set -euo pipefail
drift=${1:-build/drift}
seconds=${2:-10}
if [ -z "${DRIFT_IDLE_INSIDE:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "idle menu: xvfb-run is not installed (apt-get install xvfb), nothing measured"
    exit 0
  fi
  DRIFT_IDLE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$drift" "$seconds"
fi
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# Fresh progress, so the menu is the one a new player sees; two seconds to settle first.
"$drift" --prefs "$prefs/progress.db" --seconds $((seconds + 4)) >/dev/null 2>&1 &
pid=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle menu: the game was not running through the measurement, nothing measured"
  exit 0
fi
wait "$pid" || true
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle menu: %.1f%% of one core over %d s (all threads of the game)\n", 100 * t / hz / s, s }'
