#!/usr/bin/env bash
# Runs the end-to-end tests of MORVIK_E and MORVIK_A in real windows, on a
# private Xvfb display with openbox as the window manager.
# Usage: tests/e2e/run.sh BUILD_DIR
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: tests/e2e/run.sh BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build_dir="$(cd "$1" && pwd)" || exit 2
for program in MORVIK_E MORVIK_A; do
  if [ ! -x "$build_dir/$program" ]; then
    echo "e2e: $build_dir/$program is missing; build it first" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done

# Each test gets this long before it is stopped with all its processes.
test_timeout_s=120

work_dir="$(mktemp -d -t morvik-e2e.XXXXXX)"
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"

passed=0
failed=0
running=""
finish() {
  if [ -n "$running" ]; then
    kill -TERM "$running" 2>/dev/null
    wait "$running" 2>/dev/null
  fi
  xsession_stop
  if [ "$failed" -eq 0 ]; then rm -rf "$work_dir"; fi
}
trap finish EXIT
trap 'exit 130' INT TERM

if ! xsession_start "$work_dir"; then
  echo "0 passed, 1 failed"
  failed=1
  exit 1
fi

# Each test as SUITE:NAME.
tests=()
for suite in window_tests lesson_tests; do
  mapfile -t names < <(python3 "$here/$suite.py" --list)
  tests+=("${names[@]/#/$suite:}")
done
if [ ${#tests[@]} -eq 0 ]; then
  echo "e2e: no tests found" >&2
  failed=1
fi
for test in "${tests[@]}"; do
  started_ms=$(date +%s%3N)
  # timeout signals its whole process group, so a program left running by a
  # stuck test ends with it. In the background, so that a signal to this
  # script is handled at once.
  timeout --kill-after=5 "$test_timeout_s" \
    python3 "$here/${test%%:*}.py" --build-dir "$build_dir" --work-dir "$work_dir/${test#*:}" "${test#*:}" &
  running=$!
  wait "$running"
  status=$?
  running=""
  tenths=$(( ($(date +%s%3N) - started_ms) / 100 ))
  printf -v took_s '%d.%d' $((tenths / 10)) $((tenths % 10))
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "PASS $test (${took_s} s)"
  else
    failed=$((failed + 1))
    [ "$status" -eq 124 ] && echo "e2e: $test timed out after $test_timeout_s s" >&2
    echo "FAIL $test (${took_s} s)"
  fi
done

[ "$failed" -eq 0 ] || echo "e2e: screenshots and logs kept in $work_dir"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
