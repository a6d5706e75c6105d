#!/usr/bin/env bash
# What a race costs in a real window, beside the least a window of that size costs, all in one
# run under Xvfb: the share of one core (every thread), the peak resident memory, and for the
# game the time between the frames it showed. Measured over the given seconds, from 2 s after
# each program opened its window.
#   floor (renderer)  present_floor: clear and present through SDL's default renderer
#   floor (surface)   present_floor: fill the window's own pixels and show them
#   race              drift --autoplay --mode race in a window of the size, on a fresh store
#   race, OpenGL      the same with SDL_RENDER_DRIVER=opengl: the GPU path, as it draws here
# Usage: bench/window/window_race.sh path/to/drift path/to/present_floor [seconds, default 180] [WxH, default 720x1280]
set -euo pipefail
drift=$1
floor=$2
seconds=${3:-180}
size=${4:-720x1280}
if [ -z "${DRIFT_WINDOW_INSIDE:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "window race: xvfb-run is not installed (apt-get install xvfb), nothing measured"
    exit 0
  fi
  DRIFT_WINDOW_INSIDE=1 exec xvfb-run -a -s "-screen 0 1600x1440x24" "$0" "$drift" "$floor" "$seconds" "$size"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# Starts the command in the background, measures it, and prints "<core %> <peak MB>".
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$! start end peak
  sleep 2
  start=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  end=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo "$start")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  wait "$pid" || true
  awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v kb="$peak" 'BEGIN { printf "%.1f %.0f\n", 100 * t / hz / s, kb / 1024 }'
}

# Median, 99th percentile and largest of the intervals in a frame log, and their count.
intervals() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no frames"; exit }
    p = int(NR * 0.99 + 0.5); if (p < 1) p = 1
    printf "median %.2f ms, p99 %.2f ms, max %.2f ms (%d frames)", v[int((NR + 1) / 2)], v[p], v[NR], NR }'
}

# Runs in the background job itself, so the job's process is the game's.
race() {
  exec env "$@" "$drift" --autoplay --mode race --window "$size" --prefs "$work/progress-$RANDOM.db" \
    --seconds $((seconds + 3)) --frame-log "$work/frames.txt"
}

read -r floor_cpu floor_mb < <(measure "$floor" renderer "$size" $((seconds + 3)))
read -r surface_cpu surface_mb < <(measure "$floor" surface "$size" $((seconds + 3)))
read -r race_cpu race_mb < <(measure race)
race_frames=$(intervals "$work/frames.txt")
read -r gl_cpu gl_mb < <(measure race SDL_RENDER_DRIVER=opengl)
gl_frames=$(intervals "$work/frames.txt")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
echo "window race $size, $seconds s each:"
echo "  floor (renderer): $floor_cpu% of a core, $floor_mb MB"
echo "  floor (surface):  $surface_cpu% of a core, $surface_mb MB"
echo "  race:             $race_cpu% of a core, $race_mb MB; $race_frames;" \
  "$(ratio "$race_cpu" "$floor_cpu") x floor (renderer), $(ratio "$race_cpu" "$surface_cpu") x floor (surface)"
echo "  race, OpenGL:     $gl_cpu% of a core, $gl_mb MB; $gl_frames; $(ratio "$gl_cpu" "$floor_cpu") x floor (renderer)"
