#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the browser build compiles itself, at the
# versions the desktop build links (the installed -dev packages), into $1/src/<package>.
# apt runs with a private configuration under $1/apt: its own sources list with deb-src entries
# for the registry and suites the system already uses, its own lists and cache. The system's
# sources are never touched.
set -euo pipefail
root=$(realpath -m "$1")
apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$root/src"

# The desktop's libraries: the -dev package each one comes from.
dev_packages=(libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libsqlite3-dev libogg-dev
              libvorbis-dev)

# deb-src lines for every deb entry of the system's deb822 sources (Types/URIs/Suites/Components).
write_source_list() {
  local file
  : >"$apt_dir/sources.list"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk -v out="$apt_dir/sources.list" '
      # One deb-src line per URI and suite of each "deb" entry.
      function flush(   nu, ns, i, j, u, q) {
        if (types ~ /(^| )deb( |$)/ && uris != "") {
          if (key == "") key = "/usr/share/keyrings/debian-archive-keyring.gpg"
          nu = split(uris, u, " "); ns = split(suites, q, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
            printf "deb-src [signed-by=%s] %s %s %s\n", key, u[i], q[j], comps >> out
        }
        types = uris = suites = comps = key = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); key = $0 }
      END { flush() }' "$file"
  done
  # One-line style sources, if the system has any.
  grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
  if [ ! -s "$apt_dir/sources.list" ]; then
    echo "fetch-sources: no Debian package sources found under /etc/apt" >&2
    exit 1
  fi
}

# As root, apt would drop to _apt, which may not write into the build tree.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)

apt_private() {
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_dir/sources.list" \
    -o Dir::Etc::SourceParts="$apt_dir/parts" \
    -o Dir::State::Lists="$apt_dir/lists" \
    -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=1 \
    "${sandbox[@]}" "$@"
}

need_update=1
for dev in "${dev_packages[@]}"; do
  source_name=$(dpkg-query -W -f='${source:Package}' "$dev" 2>/dev/null) || {
    echo "fetch-sources: $dev is not installed; run ./setup.sh first" >&2
    exit 1
  }
  version=$(dpkg-query -W -f='${source:Version}' "$dev")
  target=$root/src/$source_name
  if [ -f "$target/.version" ] && [ "$(cat "$target/.version")" = "$version" ]; then continue; fi
  if [ $need_update = 1 ]; then
    write_source_list
    echo "fetch-sources: apt-get update (private lists in $apt_dir)"
    apt_private update >/dev/null
    need_update=0
  fi
  echo "fetch-sources: $source_name $version"
  rm -rf "$target" "$root/src/.work"
  mkdir -p "$root/src/.work"
  (cd "$root/src/.work" && apt_private source "$source_name=$version" >/dev/null)
  tree=$(find "$root/src/.work" -mindepth 1 -maxdepth 1 -type d | head -n1)
  mv "$tree" "$target"
  rm -rf "$root/src/.work"
  echo "$version" >"$target/.version"
done
