# shellcheck shell=bash
# Shared by the package tests (sourced): a scratch folder, the .deb packed from a build, and a run
# of an installed game from a folder that holds nothing of the source tree, with nothing in its
# environment pointing there.

scratch=$(mktemp -d "${TMPDIR:-/tmp}/drift-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/elsewhere" "$scratch/home"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./setup.sh installs it)"
  done
}

# Packs the build at $1 into a .deb in the scratch folder and unpacks it into $scratch/root.
# Sets $deb and $root.
pack_deb() {
  need cpack dpkg-deb dpkg-shlibdeps
  cpack --config "$1/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
  local debs=("$scratch"/deb/*.deb)
  if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single .deb: ${debs[*]}"; fi
  deb=${debs[0]}
  root=$scratch/root
  dpkg-deb -x "$deb" "$root"
}

# Runs the game at $1 headless with the autoplayer, in a bare environment, from elsewhere.
# Sets $out, $err and $status.
run_installed() {
  local game=$1
  # The sanitizer build's settings pass through, so an installed copy is checked as the rest are.
  local keep=()
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    if [ -n "${!name:-}" ]; then keep+=("$name=${!name}"); fi
  done
  status=0
  (cd "$scratch/elsewhere" &&
    env -i PATH=/usr/bin:/bin HOME="$scratch/home" "${keep[@]}" \
      "$game" --headless --autoplay --seconds 5 --summary \
      >"$scratch/run.out" 2>"$scratch/run.err") || status=$?
  out=$(cat "$scratch/run.out")
  err=$(cat "$scratch/run.err")
}

# The installed game at $1 plays and prints its summary lines.
expect_it_plays() {
  run_installed "$1"
  [ "$status" = 0 ] || fail "$1 exited with $status: $err"
  grep -q '^{"mode": "solo", "seed": 1, ' <<<"$out" || fail "$1 printed no run summary: $out $err"
  echo "ok: $1 plays: $(tail -n 1 <<<"$out")"
}
