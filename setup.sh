#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run and test.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libx11-dev
  libbox2d-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xdotool python3-cairo clang-format
)
# The sound generator writes Ogg Vorbis (oggenc); the Python is checked with flake8.
packages+=(vorbis-tools python3-flake8)
# The daily road's tests read the time zones on both sides of the date line.
packages+=(tzdata)
# Building the .deb (help2man writes the manual page from --help) and checking what it holds
# (tests/package): Debian's own checks, and the installed window's icon read back with xprop.
packages+=(dpkg-dev help2man appstream desktop-file-utils file lintian x11-utils)
# The browser tests (tests/web): Debian's chromium, run headless, node to drive it, and sqlite3 to
# read the progress the page keeps.
packages+=(chromium sqlite3)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
# The browser build (tools/web): Debian's emscripten, tclsh, which makes SQLite's one-file
# source from its source package, fonttools' pyftsubset for the fonts' subsets, optipng for the
# pictures, and brotli for the site's compressed copies.
packages+=(emscripten tcl python3-fonttools optipng brotli)
# The score service (drift-server): HTTP through Boost.Beast, its PostgreSQL store through libpq, a
# real PostgreSQL for its tests, and OpenSSL for the hash that tells repeated codes apart.
packages+=(libboost-dev libpq-dev libssl-dev postgresql-15)
if [ "${DRIFT_FUZZ:-}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "apt-get not found; please install these packages with your system's package manager:"
  printf '  %s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
