#!/usr/bin/env bash
# Makes every picture of the README and docs/ from fixed keys at a fixed time
# of day, so that one command brings them up to date: the screens with the
# headless runner, the window and the picture F12 keeps in a private X session
# (Xvfb), the page with its strip and with its statistics in headless
# Chromium.
# Usage: tools/screenshots.sh [BUILD_DIR] [WEB_BUILD_DIR]   (built first)
set -euo pipefail
cd "$(dirname "$0")/.."
# The scripts import the test support package tests/support/morvik.
export PYTHONPATH="$PWD/tests/support" PYTHONDONTWRITEBYTECODE=1
build_dir="$(cd "${1:-build/default}" && pwd)"
web_dir="$(cd "${2:-build/web}" && pwd)"
runner="$build_dir/morvik-headless"
"$runner" --time-of-day 43200 --keys '' --png docs/prompt.png >/dev/null
"$runner" --time-of-day 43200 --keys '50{Enter}{balls 200}' --png docs/board.png >/dev/null
"$runner" --time-of-day 43200 --keys '50{Enter}{balls 1000}d' --png docs/diagram.png >/dev/null
"$runner" --german --time-of-day 43200 --keys '30{Enter}{balls 500}t' --png docs/diagram-german.png >/dev/null

work_dir="$(mktemp -d -t morvik-screenshots.XXXXXX)"
# shellcheck source=tests/e2e/xsession.sh
source tests/e2e/xsession.sh
trap 'xsession_stop; rm -rf "$work_dir"' EXIT
XSESSION_SCREEN=1920x1080x24 xsession_start "$work_dir"
/usr/bin/python3 tests/e2e/window_screenshots.py "$build_dir" "$work_dir" docs
/usr/bin/python3 tests/web/page_screenshot.py "$web_dir" docs
echo "written: docs/prompt.png docs/board.png docs/diagram.png docs/diagram-german.png" \
  "docs/window.png docs/saved-diagram.png docs/page.png docs/page-statistics.png"
