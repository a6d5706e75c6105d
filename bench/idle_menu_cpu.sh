#!/usr/bin/env bash
# The share of one core that the game uses while its menu sits idle in a real window. Under
# Xvfb (no display needed) on a 1920x1080 desktop, so the window opens at its default size.
# Two figures: the menu while it still draws (seconds 2 to 8 after opening, hint pulsing), and
# the menu at rest (it stops drawing 10 s after the last event) over the given seconds.
# Usage: bench/idle_menu_cpu.sh [path/to/drift] [seconds measured at rest, default 10]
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
# Fresh progress, so the menu is the one a new player sees.
"$drift" --prefs "$prefs/progress.db" --seconds $((seconds + 14)) >/dev/null 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
share() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f%%", 100 * t / hz / s }'; }
sleep 2
drawing_start=$(ticks)
sleep 6
drawing_end=$(ticks)
sleep 4
resting_start=$(ticks)
sleep "$seconds"
resting_end=$(ticks)
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle menu: the game was not running through the measurement, nothing measured"
  exit 0
fi
wait "$pid" || true
echo "idle menu: $(share $((drawing_end - drawing_start)) 6) of one core while drawing (6 s)," \
  "$(share $((resting_end - resting_start)) "$seconds") at rest ($seconds s); all threads of the game"
