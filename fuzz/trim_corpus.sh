#!/usr/bin/env bash
# Trims each committed corpus, fuzz/corpus/<target>, to the inputs that reach code no smaller input
# reaches (libFuzzer's -merge=1 on edges alone, -use_counters=0); the finding_* inputs of past
# findings stay whatever they cover. Commit the result.
#   fuzz/trim_corpus.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz

DRIFT_FUZZ=1 ./setup.sh
cmake --preset fuzz >/dev/null
cmake --build "$build" --target content_fuzz rich_text_fuzz prefs_fuzz http_fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in content rich_text prefs run_code http; do
  corpus=fuzz/corpus/$target
  mkdir -p "$work/$target"
  find "$corpus" -maxdepth 1 -name 'finding_*' -exec cp {} "$work/$target/" \;
  "$build/fuzz/${target}_fuzz" -merge=1 -use_counters=0 -timeout=20 -rss_limit_mb=4096 \
    "$work/$target" "$corpus" >"$work/$target.log" 2>&1 || { cat "$work/$target.log"; exit 1; }
  before=$(find "$corpus" -type f | wc -l)
  rm -rf "$corpus"
  mv "$work/$target" "$corpus"
  echo "fuzz: $target: $before inputs trimmed to $(find "$corpus" -type f | wc -l)"
done
