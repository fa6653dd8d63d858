#!/usr/bin/env bash
# Runs the page tests of the pages (one a language, and morvik.html) in headless Chromium,
# against the runner's pictures. The tests start and stop their own Chromium
# and loopback web server.
# Usage: tests/web/run.sh WEB_BUILD_DIR RUNNER
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tests/web/run.sh WEB_BUILD_DIR RUNNER" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
for file in "$1"/morvik-{e,a,f,s}.html "$1/morvik.html" "$2"; do
  if [ ! -e "$file" ]; then
    echo "web tests: $file is missing; build it first" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done
web_dir="$(cd "$1" && pwd)"
runner="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"

# axe-core, from npm, as package-lock.json names it.
if [ ! -e "$here/node_modules/axe-core/axe.min.js" ]; then
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null) || echo "web tests: npm could not install axe-core" >&2
fi

work_dir="$(mktemp -d -t morvik-web.XXXXXX)"
# Debian's own Python, which has python3-websocket and python3-pil.
timeout --kill-after=10 300 /usr/bin/python3 "$here/page_tests.py" \
  --web-dir "$web_dir" --runner "$runner" --work-dir "$work_dir"
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$work_dir"
else
  [ "$status" -eq 124 ] && echo "web tests: timed out" >&2 && echo "0 passed, 1 failed"
  echo "web tests: pictures kept in $work_dir"
fi
exit "$status"
