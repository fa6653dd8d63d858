#!/usr/bin/env bash
# MORVIK against floors that share none of its code: the window's CPU (its
# own and the X server's, in ns from schedstat) and wake-ups while balls
# fall, for MORVIK_E and MORVIK_A, at 933 x 700 and in full screen at
# 1920 x 1080 and 3840 x 2160, against a bare SDL2 program that scales only
# the ball's band (falling-ball-probe); the window's balls a second at the
# fastest pace; the runner's 2^24 balls against a loop of the same drawing
# (same-drawing) and a bare loop of the generator (bare-balls, whose counts
# must equal the runner's). Interleaved repeats, min / median / max of the
# ratios. Each X server is private, on the display it is given or the first
# free one. The pages' load to the first frame is set beside a tiny page
# (tools/floor/tiny_page.html) when a page build is there; their other figures
# come from tools/measure/page.sh.
# It reports; it does not fail on a figure over its goal.
# Usage: tools/measure/floor.sh [--display N] [BUILD_DIR]   (default build/default, built first)
#   MORVIK_FLOOR_REPEATS (3), MORVIK_FLOOR_SAMPLE_S (5) and MORVIK_FLOOR_RUNNER_BALLS (16777216)
#   and MORVIK_FLOOR_PAGE_LOADS (9) change the amount of measuring; MORVIK_FLOOR_WEB_DIR
#   (build/web) holds the pages.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The scripts import the test support package tests/support/morvik.
export PYTHONPATH="$PWD/tests/support" PYTHONDONTWRITEBYTECODE=1

display=""
if [ "${1:-}" = "--display" ]; then
  display="${2:?--display needs a number}"
  shift 2
fi
if [ $# -ge 1 ]; then
  build_dir="$1"   # holding MORVIK_E, MORVIK_A and morvik-headless
  # The floors are no part of a build's default targets: made here, beside it.
  cmake --build "$build_dir" --target falling-ball-probe bare-balls same-drawing -j4 >/dev/null
else
  build_dir=build/default
  cmake --preset default >/dev/null
  cmake --build --preset default --target MORVIK_E MORVIK_A morvik-headless falling-ball-probe \
    bare-balls same-drawing -j4 >/dev/null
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

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'),"
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); ${MORVIK_FLOOR_REPEATS:-3} repeats under Xvfb"
echo "CPU: program and X server together, as a share of one core."
echo
echo "| figure | floor | MORVIK | ratio (min / median / max) | goal |"
echo "|---|---|---|---|---|"
for screen in 1920x1080x24 3840x2160x24; do
  XSESSION_DISPLAY="$display" XSESSION_SCREEN="$screen" xsession_start "$work_dir"
  session=full
  [ "$screen" = 1920x1080x24 ] && session=window
  MORVIK_XVFB_PID="$xsession_xvfb_pid" MORVIK_FLOOR_SCREEN="$screen" \
    timeout 1200 python3 tools/measure/floor.py "$build_dir" "$work_dir" "$session"
  xsession_stop
done
timeout 1200 python3 tools/measure/floor.py "$build_dir" "$work_dir" runner
web_dir="${MORVIK_FLOOR_WEB_DIR:-build/web}"
if [ -f "$web_dir/morvik-e.html" ] && [ -f "$web_dir/morvik-a.html" ]; then
  timeout 600 /usr/bin/python3 tools/measure/page_start.py "$web_dir"
else
  echo "(no pages in $web_dir: build the preset web to measure their start)"
fi
