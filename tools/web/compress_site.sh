#!/usr/bin/env bash
# Writes a brotli (.br) and a gzip (.gz) copy beside every file of the site folder that compresses
# (everything but the PNG pictures, which are compressed already), for hosts that send a file's
# compressed copy to a browser that accepts it (tools/web/serve.sh does; the README shows how
# others do). A copy is made again only when its file is newer. Usage: compress_site.sh SITE
set -euo pipefail
site=${1:?usage: compress_site.sh SITE}
command -v brotli >/dev/null || { echo "compress_site: brotli not found (./setup.sh installs it)" >&2; exit 1; }
# Copies whose file is gone go too, so the host never sends a stale one.
find "$site" -type f \( -name '*.br' -o -name '*.gz' \) | while read -r copy; do
  [ -e "${copy%.*}" ] || rm -f "$copy"
done
compress() {
  local file=$1
  # Written through a pipe, so the copy is stamped when it was made (brotli would give it the
  # file's own time) and a later build sees it up to date.
  [ "$file.br" -nt "$file" ] || brotli --quality=11 --stdout "$file" >"$file.br"
  # -n: no name or time stamp inside, so the same file gives the same copy.
  [ "$file.gz" -nt "$file" ] || gzip -9 -n -c "$file" >"$file.gz"
}
export -f compress
find "$site" -type f ! -name '*.br' ! -name '*.gz' ! -name '*.png' -print0 |
  xargs -0 -P "$(nproc)" -I{} bash -c 'compress "$1"' _ {}
