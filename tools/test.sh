#!/usr/bin/env bash
# Builds MORVIK and runs every test: unit and headless tests, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the end-to-end tests of
# the real programs in a window under Xvfb, the pages in headless Chromium,
# and the Debian package with those pages. With --long also the long runs (minutes of
# animated balls), as CI does.
# Usage: tools/test.sh [--long]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
long=no
case "${1:-}" in --long) long=yes ;; "") ;; *) echo "usage: tools/test.sh [--long]" >&2; exit 2 ;; esac

tools/setup-debian.sh test

echo "== unit and headless tests"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

echo "== the same under the sanitizers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

echo "== end-to-end tests in a window"
tests/e2e/run.sh build/default

echo "== the browser build: its number tests under node, the pages in headless Chromium"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target all web_number_tests
node build/web/web_number_tests.js --gtest_brief=1
tests/web/run.sh build/web build/default/morvik-headless

# After the browser build: the package holds its pages.
echo "== the Debian package"
cmake --preset package >/dev/null
cmake --build --preset package -j"$jobs"
cpack --preset package >/dev/null
tests/package/run.sh build/package

if [ "$long" = yes ]; then
  echo "== the long runs"
  ctest --preset long
fi
