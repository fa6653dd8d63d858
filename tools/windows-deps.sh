#!/usr/bin/env bash
# Builds the Windows libraries the Windows build links: SDL2 (and, with
# --tests, libpng for the tests' picture reader) from Debian's own source
# packages, cross-compiled with MinGW-w64 and installed as static libraries
# into PREFIX. The sources come through a private apt configuration with
# deb-src entries made from the machine's own apt sources, which stay as they
# are. A library already built is kept.
# Usage: tools/windows-deps.sh PREFIX [--tests]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != --tests ]; }; then
  echo "usage: tools/windows-deps.sh PREFIX [--tests]" >&2
  exit 2
fi
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
prefix="$(cd "$1" && pwd)"
work="$prefix/work"
toolchain="$source_dir/cmake/mingw-w64.cmake"
jobs="${MORVIK_BUILD_JOBS:-$(nproc)}"  # the jobs of each build; tools/test.sh gives its share

# apt's own files for fetching sources: lists and cache of its own, and
# deb-src twins of the machine's deb entries (one-line and deb822 forms).
apt_dir="$work/apt"
private_apt() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  for file in /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$apt_dir/sources.list"
  done
  rm -f "$apt_dir/sources.list.d/"*
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
  done
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
               -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
               -o "Dir::State::Lists=$apt_dir/lists"
               -o "Dir::Cache=$apt_dir/cache"
               -o "Debug::NoLocking=1"
               -o "APT::Sandbox::User=$(id -un)")
  if [ ! -f "$apt_dir/updated" ]; then
    echo "MORVIK: reading Debian's source package lists (private apt configuration)" >&2
    apt-get "${apt_options[@]}" update -qq >&2
    touch "$apt_dir/updated"
  fi
}

# Fetches Debian's source package PACKAGE into $work/src and echoes its folder.
debian_source() {
  local package="$1" folder
  mkdir -p "$work/src/$package"
  folder="$(find "$work/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  if [ -z "$folder" ]; then
    private_apt
    echo "MORVIK: fetching Debian's source package $package" >&2
    # The newest version first; an older one when the archive lacks its files.
    local version
    for version in "" $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p'); do
      if (cd "$work/src/$package" && apt-get "${apt_options[@]}" source -qq "$package${version:+=$version}" >&2); then
        break
      fi
      rm -rf "${work:?}/src/$package/"*
    done
    folder="$(find "$work/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  fi
  if [ -z "$folder" ]; then
    echo "MORVIK: no source of $package could be fetched from Debian's archive" >&2
    return 1
  fi
  echo "$folder"
}

cross_build() {
  local name="$1" folder="$2"
  shift 2
  echo "MORVIK: building $name for Windows"
  cmake -S "$folder" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/build-$name.log"
  cmake --build "$work/build/$name" -j"$jobs" >>"$work/build-$name.log"
  cmake --install "$work/build/$name" >>"$work/build-$name.log"
}

if [ ! -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  sdl_source="$(debian_source libsdl2)" || exit 1
  cross_build SDL2 "$sdl_source" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi

if [ "${2:-}" = --tests ] && [ ! -f "$prefix/lib/libpng16.a" ]; then
  png_source="$(debian_source libpng1.6)" || exit 1
  cross_build libpng "$png_source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
fi
