#!/usr/bin/env bash
# Lays out what the browser build packs into drift.data: the game's assets/ as they are but for
# the desktop window's icons (the page has its own, web/icons), the PNG pictures recompressed
# losslessly by optipng (the same pixels in fewer bytes: the page's first visit downloads every
# one), and the fonts' subsets (subset_fonts.py) in fonts/.
# Usage: stage_data.sh ASSETS FONTS OUT
set -euo pipefail
assets=${1:?usage: stage_data.sh ASSETS FONTS OUT} fonts=${2:?} out=${3:?}
command -v optipng >/dev/null || { echo "stage_data: optipng not found (./setup.sh installs it)" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$(dirname "$out")"
cp -r "$assets" "$out"
rm -rf "$out/icons"
mkdir -p "$out/fonts"
cp "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" "$out/fonts/"
find "$out" -name '*.png' -print0 | xargs -0 -P "$(nproc)" -n 8 optipng -quiet -o5 -strip all
