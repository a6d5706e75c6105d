#!/usr/bin/env bash
# The headless frame counted in instructions, where the machine's load makes times unreliable:
# callgrind counts what Engine::Step runs in a headless race and in a solo run (the autoplayer
# playing, nothing drawn: what a replay is checked with), and what the bare Box2D floor of
# bench_simulation runs a frame; their ratio is the one bench_simulation times. Then the
# functions that take most of a race frame, inclusive.
# Usage: bench/frame_instructions.sh path/to/drift path/to/bench_simulation [simulated seconds, default 300]
set -euo pipefail
drift=$1
simulation=$2
seconds=${3:-300}
if ! command -v valgrind >/dev/null 2>&1 || ! command -v callgrind_annotate >/dev/null 2>&1; then
  echo "frame instructions: valgrind is not installed (apt-get install valgrind), nothing measured"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions counted in the function given, from callgrind's totals.
counted() {
  awk '/^summary:/ { print $2 }' "$1"
}

# A game session of the mode, every Engine::Step counted: instructions a frame.
game_frame() {
  valgrind --tool=callgrind --callgrind-out-file="$work/$1.cg" --toggle-collect='platform::Engine::Step(float, bool)' \
    "$drift" --headless --autoplay --mode "$1" --seconds "$seconds" >/dev/null 2>"$work/$1.log" ||
    { echo "frame instructions: the $1 session failed: $(tail -n 2 "$work/$1.log")" >&2; exit 1; }
  awk -v n="$(counted "$work/$1.cg")" -v f=$((seconds * 60)) 'BEGIN { printf "%.0f", n / f }'
}

race=$(game_frame race)
solo=$(game_frame solo)
# The floor's frames, 5 repetitions of 18,000 (one of 60 in a smoke run).
frames=90000
[ -n "${DRIFT_BENCH_SMOKE:-}" ] && [ "${DRIFT_BENCH_SMOKE}" != 0 ] && frames=60
valgrind --tool=callgrind --callgrind-out-file="$work/floor.cg" --toggle-collect='*FloorWorld::Frame*' \
  "$simulation" --benchmark_filter='BareBox2DFloor/race' >/dev/null 2>"$work/floor.log" ||
  { echo "frame instructions: the floor failed: $(tail -n 2 "$work/floor.log")" >&2; exit 1; }
floor=$(awk -v n="$(counted "$work/floor.cg")" -v f="$frames" 'BEGIN { printf "%.0f", n / f }')
echo "headless frames in instructions, $seconds simulated seconds a session:"
echo "  race frame:         $race"
echo "  solo frame:         $solo"
echo "  Box2D floor (race): $floor; race / floor = $(awk -v a="$race" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')"
echo "  most of a race frame (inclusive):"
callgrind_annotate --inclusive=yes "$work/race.cg" 2>/dev/null |
  awk '/^ *[0-9,]+ \(/ && !/PROGRAM TOTALS|Engine::Step|Engine::Advance|HeadlessSession|DriveFrames|RunGame|main|libc_start|below main|_M_invoke|0x0000/ {
    if (shown++ < 16) print "    " substr($0, 1, 150) }'
