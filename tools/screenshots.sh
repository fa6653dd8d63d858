#!/usr/bin/env bash
# Makes the README's pictures with the headless runner, and the page's in
# headless Chromium.
# Usage: tools/screenshots.sh [BUILD_DIR] [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${1:-build/default}/morvik-headless"
"$runner" --time-of-day 43200 --keys '' --png docs/prompt.png >/dev/null
"$runner" --time-of-day 43200 --keys '50{Enter}{balls 200}' --png docs/board.png >/dev/null
"$runner" --time-of-day 43200 --keys '50{Enter}{balls 1000}d' --png docs/diagram.png >/dev/null
"$runner" --german --time-of-day 43200 --keys '30{Enter}{balls 500}t' --png docs/diagram-german.png >/dev/null
/usr/bin/python3 tests/web/page_screenshot.py "${2:-build/web}" docs/page.png
echo "written: docs/page.png docs/prompt.png docs/board.png docs/diagram.png docs/diagram-german.png"
