#!/usr/bin/env bash
# Builds MORVIK and starts it in a window: English by default, "A" for German,
# "F" for French, "S" for Spanish; "web" builds the pages for the browser and
# opens the one that takes the browser's language; "windows" builds the
# Windows programs and packs them with the pages as a zip.
# Usage: tools/start.sh [E|A|F|S|web|windows]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-E}"
case "$build" in E|A|F|S|web|windows) ;; *) echo "usage: tools/start.sh [E|A|F|S|web|windows]" >&2; exit 2 ;; esac

if [ "$build" = windows ]; then
  tools/setup-debian.sh windows
  tools/setup-debian.sh web
  tools/windows-deps.sh build/windows-deps  # SDL2 from Debian's source package, built once
  # The zip holds the pages for the browser beside the programs.
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)"
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$(nproc)"
  echo "MORVIK: the Windows programs are in $(ls "$PWD"/build/windows/morvik-*-windows-x86_64.zip)"
  exit 0
fi

if [ "$build" = web ]; then
  tools/setup-debian.sh web
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)"
  echo "MORVIK: the pages are $PWD/build/web/morvik.html (every language) and morvik-e, -a, -f, -s.html beside it"
  if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && command -v xdg-open >/dev/null; then
    xdg-open "build/web/morvik.html"
  fi
  exit 0
fi

tools/setup-debian.sh build
cmake --preset app >/dev/null
cmake --build --preset app --target "MORVIK_$build" morvik-headless -j"$(nproc)"
exec "build/app/MORVIK_$build"
