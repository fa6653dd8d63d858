#!/usr/bin/env bash
# Measures the figures of the two pages in headless Chromium: size, load to
# the first frame, main-thread busy time, frame lengths, balls a second at
# the fastest pace; prints them with
# their targets. It reports; it does not fail on a figure over its target.
# Usage: tools/measure/page.sh [WEB_BUILD_DIR]   (default build/web, built first)
set -euo pipefail
cd "$(dirname "$0")/../.."
# The scripts import the test support package tests/support/morvik.
export PYTHONPATH="$PWD/tests/support" PYTHONDONTWRITEBYTECODE=1

if [ $# -ge 1 ]; then
  web_dir="$1"
else
  web_dir=build/web
  tools/setup-debian.sh test
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)" >/dev/null
fi
echo "$(/usr/bin/chromium --version 2>/dev/null), headless, software rendering, a 1400 x 1083 window."
echo "Busy: Chromium's TaskDuration (the page's main thread) over 5 s in each state."
echo "First frame: from the start of navigation to the first picture on the canvas."
echo "Frames: the times the page showed a new picture while balls fall at p = 0.50."
echo "Fastest: + six times while balls fall at p = 0.50, then the balls of 2 s by the page's clock (1000 at the least)."
echo
timeout 300 /usr/bin/python3 tools/measure/page.py "$web_dir"
