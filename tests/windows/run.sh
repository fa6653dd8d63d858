#!/usr/bin/env bash
# Runs the Windows build's tests under wine, each against the Linux build:
# the unit tests through ctest (the Windows build configured with
# BUILD_TESTING=ON), then the runner, the messages, the zip and the windows
# (under Xvfb with openbox) of windows_tests.py. wine gets a prefix of its own
# in a temporary folder, made afresh for each run.
# Usage: tests/windows/run.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tests/windows/run.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
# The tests import the support package tests/support/morvik; no bytecode is written beside it.
export PYTHONPATH="$here/../support" PYTHONDONTWRITEBYTECODE=1
windows_dir="$(cd "$1" && pwd)" || exit 2
linux_dir="$(cd "$2" && pwd)" || exit 2
# Every window program of the Linux build's language list, in both builds;
# the tests take the builds' words from the Linux build.
languages_file="$linux_dir/generated/languages.txt"
if [ ! -f "$languages_file" ] || [ ! -f "$linux_dir/generated/builds.json" ]; then
  echo "windows: $linux_dir has no language list and builds' words; build it first" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
for program in $(cut -d' ' -f1 "$languages_file") morvik-headless; do
  for file in "$windows_dir/$program.exe" "$linux_dir/$program"; do
    if [ ! -f "$file" ]; then
      echo "windows: $file is missing; build it first" >&2
      echo "0 passed, 1 failed"
      exit 1
    fi
  done
done

test_timeout_s=300
work_dir="$(mktemp -d -t morvik-windows.XXXXXX)"
# shellcheck source=tests/e2e/xsession.sh
source "$here/../e2e/xsession.sh"

passed=0
failed=0
running=""
finish() {
  if [ -n "$running" ]; then
    kill -TERM "$running" 2>/dev/null
    wait "$running" 2>/dev/null
  fi
  wineserver -k 2>/dev/null  # this run's own prefix's server
  xsession_stop
  if [ "$failed" -eq 0 ]; then rm -rf "$work_dir"; fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# A prefix and a home of wine's own, so that the user's are never touched
# and the Pictures folder is the one wine makes; no offer to fetch Mono or
# Gecko, which the programs do not use.
export WINEPREFIX="$work_dir/wine" HOME="$work_dir/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
unset DISPLAY
started_ms=$(date +%s%3N)
wineboot --init >"$work_dir/wineboot.log" 2>&1 </dev/null && wineserver -w
echo "windows: a fresh wine prefix in $(( ($(date +%s%3N) - started_ms) / 100 ))00 ms" \
     "($(wine --version 2>/dev/null))"
# One wine session for the whole run, its services started here: a test
# process that started them would leave them holding its output open, and
# ctest would wait for it to close.
wineserver -p
wineboot >>"$work_dir/wineboot.log" 2>&1 </dev/null

record() {  # record NAME STATUS SECONDS
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
    echo "PASS $1 ($3 s)"
  else
    failed=$((failed + 1))
    [ "$2" -eq 124 ] && echo "windows: $1 timed out after $test_timeout_s s" >&2
    echo "FAIL $1 ($3 s)"
  fi
}

took_s() {
  local tenths=$(( ($(date +%s%3N) - $1) / 100 ))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# The unit tests, with no display to open windows on. The frame test
# measures real time: it runs alone, after the others have left the cores.
started_ms=$(date +%s%3N)
(cd "$windows_dir" && ctest -j"$(nproc)" --output-on-failure -LE long -E '^WindowFrames[.]' &&
  ctest --output-on-failure -LE long -R '^WindowFrames[.]') >"$work_dir/ctest.log" 2>&1
status=$?
grep -E 'tests passed|tests failed' "$work_dir/ctest.log"
[ "$status" -ne 0 ] && grep -A30 -E '\*\*\*Failed|\*\*\*Timeout' "$work_dir/ctest.log" | head -80
record "unit tests under wine (ctest)" "$status" "$(took_s "$started_ms")"

if ! xsession_start "$work_dir"; then
  failed=$((failed + 1))
  echo "$passed passed, $failed failed"
  exit 1
fi

mapfile -t tests < <(python3 "$here/windows_tests.py" --list)
if [ ${#tests[@]} -eq 0 ]; then
  echo "windows: no tests found" >&2
  failed=$((failed + 1))
fi
for test in "${tests[@]}"; do
  started_ms=$(date +%s%3N)
  timeout --kill-after=5 "$test_timeout_s" python3 "$here/windows_tests.py" --windows-dir "$windows_dir" \
    --linux-dir "$linux_dir" --work-dir "$work_dir/$test" "$test" &
  running=$!
  wait "$running"
  status=$?
  running=""
  record "$test" "$status" "$(took_s "$started_ms")"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
