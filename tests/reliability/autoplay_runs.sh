#!/usr/bin/env bash
# COUNT headless sessions of the autoplayer (default 50, of SECONDS simulated seconds each, default
# 90), solo and race in turn, all on one progress file so that gems, experience and with them the
# level and the cars' speed build up as a player's would. Fails on a crash, a sanitizer report or
# any message; prints one line about the runs played.
#   tests/reliability/autoplay_runs.sh build-asan/drift 50 90
set -euo pipefail
binary=${1:-build-asan/drift}
count=${2:-50}
seconds=${3:-90}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for session in $(seq 1 "$count"); do
  mode=solo
  [ $((session % 2)) = 0 ] && mode=race
  if ! env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --headless --autoplay --mode "$mode" --seed "$session" \
    --seconds "$seconds" --summary --prefs "$work/progress.db" >>"$work/runs.jsonl" 2>"$work/messages"; then
    cat "$work/messages"
    echo "autoplay: session $session ($mode, seed $session) failed"
    exit 1
  fi
  if [ -s "$work/messages" ]; then
    cat "$work/messages"
    echo "autoplay: session $session ($mode, seed $session) printed messages"
    exit 1
  fi
done
count_of() { grep -c "$1" "$work/runs.jsonl" || true; }
echo "autoplay: $count sessions of ${seconds}s, no report: $(count_of '"mode": "solo"') solo and" \
  "$(count_of '"mode": "race"') race runs; $(count_of '"end": "crash"') crashed," \
  "$(count_of '"end": "finish"') finished, $(count_of '"end": "time"') ended by time"
