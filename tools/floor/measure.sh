#!/usr/bin/env bash
# The window's CPU while balls fall against falling-ball-probe, and the
# runner's balls a second against bare-balls, in one run, under a private Xvfb
# large enough for a 3840 x 2160 full screen. It reports; it does not fail on
# a figure over its goal.
# Usage: tools/floor/measure.sh [BUILD_DIR]   (default build/default, built first)
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ $# -ge 1 ]; then
  build_dir="$1"
else
  build_dir=build/default
  cmake --preset default >/dev/null
  cmake --build --preset default --target MORVIK_A morvik-headless falling-ball-probe bare-balls \
    -j4 >/dev/null
fi

work_dir="$(mktemp -d -t morvik-floor.XXXXXX)"
# shellcheck source=tests/e2e/xsession.sh
source tests/e2e/xsession.sh
finish() {
  xsession_stop
  rm -rf "$work_dir"
}
trap finish EXIT
trap 'exit 130' INT TERM

XSESSION_SCREEN=3840x2160x24 xsession_start "$work_dir"
timeout 600 python3 tools/floor/measure_floor.py "$build_dir" "$work_dir"
