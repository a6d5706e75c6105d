#!/usr/bin/env bash
# What a race costs in a real window, beside the least a window of that size costs, all in one
# run under Xvfb: the share of one core (every thread), the peak resident memory, and the time
# between the frames each showed (median, 99th percentile, largest, and the share of intervals
# over 1.25 times the 60 Hz period Xvfb runs at). Measured over the given seconds, from 2 s after
# each program opened its window, one program after another:
#   floor (XShm)      present_floor surface: fill the window's own pixels and show them (X11's
#                     shared memory, the path the game's own rasterizer takes)
#   floor (renderer)  present_floor renderer: clear and present through SDL's default renderer
#   race              drift --autoplay --mode race in a window of the size, on a fresh store
#   race, OpenGL      the same with SDL_RENDER_DRIVER=opengl: the GPU path, as it draws here
# Both floors keep frames on the game's own pacer. With DRIFT_BENCH_LOAD=N, N programs that only
# spin run beside each one, each in a session of its own (the machine busy: N adds N to the load).
# Usage: bench/window/window_race.sh path/to/drift path/to/present_floor [seconds, default 180] [WxH, default 720x1280]
set -euo pipefail
drift=$1
floor=$2
seconds=${3:-180}
size=${4:-720x1280}
load=${DRIFT_BENCH_LOAD:-0}
if [ -z "${DRIFT_WINDOW_INSIDE:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "window race: xvfb-run is not installed (apt-get install xvfb), nothing measured"
    exit 0
  fi
  DRIFT_WINDOW_INSIDE=1 exec xvfb-run -a -s "-screen 0 1600x1440x24" "$0" "$drift" "$floor" "$seconds" "$size"
fi
work=$(mktemp -d)
spinners=()
stop_spinners() {
  for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
  spinners=()
}
trap 'stop_spinners; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# Starts the command in the background, measures it, and prints "<core %> <peak MB>"; with a
# load asked for, the spinners run from its start to its end. A program that fails is reported.
measure() {
  local i
  # Each in a session of its own, as other programs on the machine are, so the scheduler weighs
  # it against the game as one program against another.
  for ((i = 0; i < load; i++)); do
    setsid bash -c 'while :; do :; done' &
    spinners+=($!)
  done
  "$@" >"$work/out.txt" 2>&1 &
  local pid=$! start end peak status=0
  sleep 2
  start=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
  sleep "$seconds"
  end=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo "$start")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  wait "$pid" || status=$?
  stop_spinners
  if [ "$status" -ne 0 ]; then
    echo "window race: '$*' failed (exit $status): $(tail -n 3 "$work/out.txt" | tr '\n' ' ')" >&2
    exit 1
  fi
  awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v kb="$peak" 'BEGIN { printf "%.1f %.0f\n", 100 * t / hz / s, kb / 1024 }'
}

# Median, 99th percentile and largest of the intervals in a frame log, their count, and the
# share over 1.25 periods of 60 Hz.
intervals() {
  sort -g "$1" | awk '{ v[NR] = $1; if ($1 > 1.25 * 1000 / 60) late++ } END {
    if (NR == 0) { print "no frames"; exit }
    p = int(NR * 0.99 + 0.5); if (p < 1) p = 1
    printf "median %.2f ms, p99 %.2f ms, max %.2f ms, %.1f%% over 1.25 periods (%d frames)",
      v[int((NR + 1) / 2)], v[p], v[NR], 100 * late / NR, NR }'
}

# Runs in the background job itself, so the job's process is the game's.
race() {
  exec env "$@" "$drift" --autoplay --mode race --window "$size" --prefs "$work/progress-$RANDOM.db" \
    --seconds $((seconds + 3)) --frame-log "$work/frames.txt"
}

read -r surface_cpu surface_mb < <(measure "$floor" surface "$size" $((seconds + 3)) "$work/frames.txt")
surface_frames=$(intervals "$work/frames.txt")
read -r floor_cpu floor_mb < <(measure "$floor" renderer "$size" $((seconds + 3)) "$work/frames.txt")
floor_frames=$(intervals "$work/frames.txt")
read -r race_cpu race_mb < <(measure race)
race_frames=$(intervals "$work/frames.txt")
read -r gl_cpu gl_mb < <(measure race SDL_RENDER_DRIVER=opengl)
gl_frames=$(intervals "$work/frames.txt")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
echo "window race $size, $seconds s each, $load spinning programs beside each:"
echo "  floor (XShm):     $surface_cpu% of a core, $surface_mb MB; $surface_frames"
echo "  floor (renderer): $floor_cpu% of a core, $floor_mb MB; $floor_frames"
echo "  race:             $race_cpu% of a core, $race_mb MB; $race_frames;" \
  "$(ratio "$race_cpu" "$surface_cpu") x floor (XShm), $(ratio "$race_cpu" "$floor_cpu") x floor (renderer)"
echo "  race, OpenGL:     $gl_cpu% of a core, $gl_mb MB; $gl_frames; $(ratio "$gl_cpu" "$floor_cpu") x floor (renderer)"
