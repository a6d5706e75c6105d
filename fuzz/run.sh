#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 10) on its corpus, fuzz/corpus/<target>, and prints one
# line per target. A finding stops the run with the sanitizer's report; the input that caused it
# is kept in build-fuzz/findings/. With --keep, the inputs that reached new code (new edges) are
# merged into the committed corpus afterwards; fuzz/trim_corpus.sh trims it again.
#   fuzz/run.sh 5          # CI: a few seconds each
#   fuzz/run.sh 600 --keep # a long run that grows the corpus
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
keep=${2:-}
build=build-fuzz

DRIFT_FUZZ=1 ./setup.sh
cmake --preset fuzz >/dev/null
cmake --build "$build" --target content_fuzz rich_text_fuzz prefs_fuzz run_code_fuzz http_fuzz -j"$(nproc)"

findings=$build/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in content rich_text prefs run_code http; do
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  mkdir -p "$work/$target"
  log=$work/$target.log
  if ! "$build/fuzz/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: $target: FINDING (input kept in $findings/)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $target: $runs inputs in ${seconds}s, no finding"
  if [ "$keep" = --keep ]; then
    "$build/fuzz/${target}_fuzz" -merge=1 -use_counters=0 "fuzz/corpus/$target" "$work/$target" >/dev/null 2>&1
  fi
done
