#!/usr/bin/env bash
# Runs the end-to-end tests of the window programs in real windows, on
# private Xvfb displays with openbox as the window manager, a few at once.
# Usage: tests/e2e/run.sh BUILD_DIR
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: tests/e2e/run.sh BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
# The tests import the support package tests/support/morvik; no bytecode is written beside it.
export PYTHONPATH="$here/../support" PYTHONDONTWRITEBYTECODE=1
build_dir="$(cd "$1" && pwd)" || exit 2
# The window programs of the build's language list (its first field a line).
languages_file="$build_dir/generated/languages.txt"
if [ ! -f "$languages_file" ] || [ ! -f "$build_dir/generated/builds.json" ]; then
  echo "e2e: $build_dir has no language list and builds' words; build it first" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
for program in $(cut -d' ' -f1 "$languages_file") morvik-headless; do
  if [ ! -x "$build_dir/$program" ]; then
    echo "e2e: $build_dir/$program is missing; build it first" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done

# Each test gets this long before it is stopped with all its processes.
test_timeout_s=120
# The tests run on this many X servers at once, each with its own window
# manager; each server takes the next test waiting as soon as its last has
# ended. MORVIK_E2E_SERVERS sets how many.
servers="${MORVIK_E2E_SERVERS:-3}"

work_dir="$(mktemp -d -t morvik-e2e.XXXXXX)"

# Each test as SUITE:NAME.
tests=()
for suite in window_tests lesson_tests speech_tests projector_tests; do
  mapfile -t names < <(python3 "$here/$suite.py" --list)
  tests+=("${names[@]/#/$suite:}")
done
if [ ${#tests[@]} -eq 0 ]; then
  echo "e2e: no tests found" >&2
  echo "0 passed, 1 failed"
  exit 1
fi

# The tests waiting, a file each in the order of the list; a server takes
# one by moving it away, which only one can do.
queue="$work_dir/queue"
mkdir -p "$queue" "$work_dir/taken"
for ((i = 0; i < ${#tests[@]}; i++)); do printf '%s\n' "${tests[i]}" >"$queue/$(printf '%04d' "$i")"; done

# take_test: prints the next test waiting and takes it; fails when none waits.
take_test() {
  local file
  for file in "$queue"/*; do
    [ -e "$file" ] || return 1
    if mv "$file" "$work_dir/taken/" 2>/dev/null; then
      cat "$work_dir/taken/${file##*/}"
      return 0
    fi
  done
  return 1
}

# run_on_server N: the tests waiting, one after another on X server N; a line
# PASS or FAIL for each, also in WORK_DIR/results-N.
run_on_server() {
  local server="$1"
  local results="$work_dir/results-$server" running="" test
  : >"$results"
  mkdir -p "$work_dir/x$server"
  # shellcheck source=tests/e2e/xsession.sh
  source "$here/xsession.sh"
  trap 'if [ -n "$running" ]; then kill -TERM "$running" 2>/dev/null; wait "$running"; fi; xsession_stop' EXIT
  trap 'exit 130' INT TERM
  if ! xsession_start "$work_dir/x$server"; then
    echo "e2e: X server $server did not start" >&2
    return 1
  fi
  while test="$(take_test)"; do
    local started_ms status tenths took_s
    started_ms=$(date +%s%3N)
    # timeout signals its whole process group, so a program left running by a
    # stuck test ends with it. In the background, so that a signal to this
    # shell is handled at once.
    timeout --kill-after=5 "$test_timeout_s" \
      python3 "$here/${test%%:*}.py" --build-dir "$build_dir" --work-dir "$work_dir/${test#*:}" "${test#*:}" &
    running=$!
    wait "$running"
    status=$?
    running=""
    tenths=$(( ($(date +%s%3N) - started_ms) / 100 ))
    printf -v took_s '%d.%d' $((tenths / 10)) $((tenths % 10))
    if [ "$status" -eq 0 ]; then
      echo "PASS $test (${took_s} s)" | tee -a "$results"
    else
      [ "$status" -eq 124 ] && echo "e2e: $test timed out after $test_timeout_s s" >&2
      echo "FAIL $test (${took_s} s)" | tee -a "$results"
    fi
  done
}

shards=()
finish() {
  local pid
  for pid in "${shards[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  wait
}
trap finish EXIT
trap 'exit 130' INT TERM

for ((server = 0; server < servers; server++)); do
  run_on_server "$server" &
  shards+=($!)
done
wait
shards=()

passed=$(cat "$work_dir"/results-* | grep -c '^PASS')
failed=$(( ${#tests[@]} - passed ))
if [ "$failed" -eq 0 ]; then
  rm -rf "$work_dir"
else
  echo "e2e: screenshots and logs kept in $work_dir"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
