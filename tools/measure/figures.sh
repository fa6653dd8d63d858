#!/usr/bin/env bash
# Measures MORVIK's performance figures for both builds, in a window under a
# private Xvfb with openbox and headless, and prints them with their targets.
# It reports; it does not fail on a figure over its target.
# Usage: tools/measure/figures.sh [BUILD_DIR]   (default build/default, built first)
set -euo pipefail
cd "$(dirname "$0")/../.."
# The scripts import the test support package tests/support/morvik.
export PYTHONPATH="$PWD/tests/support" PYTHONDONTWRITEBYTECODE=1

if [ $# -ge 1 ]; then
  build_dir="$1"
else
  build_dir=build/default
  cmake --preset default >/dev/null
  cmake --build --preset default --target MORVIK_E MORVIK_A morvik-headless -j"$(nproc)" >/dev/null
fi

work_dir="$(mktemp -d -t morvik-measure.XXXXXX)"
# shellcheck source=tests/e2e/xsession.sh
source tests/e2e/xsession.sh
finish() {
  xsession_stop
  rm -rf "$work_dir"
}
trap finish EXIT
trap 'exit 130' INT TERM

xsession_start "$work_dir"
export MORVIK_XVFB_PID="$xsession_xvfb_pid"
echo "CPU: share of one core from /proc/PID/stat utime+stime (all threads) over 5 s"
echo "in each state; one clock tick in 5 s is 0.2 %, the finest step it can show."
echo "First frame: from starting the process until the window shows the board's top"
echo "nail in yellow, read through XGetImage every millisecond; median of 5 starts."
echo "Frames: morvik-headless --realtime --keys '50{Enter}{balls 5}' (60 frames)."
echo
timeout 300 python3 tools/measure/figures.py "$build_dir" "$work_dir"
