#!/usr/bin/env bash
# Builds MORVIK and starts it in a window: English by default, "A" for German.
# Usage: tools/start.sh [E|A]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-E}"
case "$build" in E|A) ;; *) echo "usage: tools/start.sh [E|A]" >&2; exit 2 ;; esac

tools/setup-debian.sh build
cmake --preset default >/dev/null
cmake --build --preset default --target "MORVIK_$build" -j"$(nproc)"
exec "build/default/MORVIK_$build"
