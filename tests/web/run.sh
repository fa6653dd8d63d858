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
# The tests import the support package tests/support/morvik; no bytecode is written beside it.
export PYTHONPATH="$here/../support" PYTHONDONTWRITEBYTECODE=1
# A page of each window program of the build's language list (morvik-e.html
# for MORVIK_E), and the words of their tables beside the runner.
pages=()
if [ -f "$1/generated/languages.txt" ]; then
  for program in $(cut -d' ' -f1 "$1/generated/languages.txt"); do
    page="${program,,}"
    pages+=("$1/${page//_/-}.html")
  done
fi
for file in "$1/generated/languages.txt" "${pages[@]}" "$1/morvik.html" "$2" \
            "$(dirname "$2")/generated/builds.json"; do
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
# The tests share out among a few Chromiums, each with its own profile and
# server, where there are cores for them; MORVIK_WEB_SHARDS sets how many.
# Each takes the next test waiting in the queue as soon as its last has ended.
if [ "$(nproc)" -ge 8 ]; then default_shards=3; else default_shards=1; fi
shards="${MORVIK_WEB_SHARDS:-$default_shards}"
# Each test as FILE:NAME, run from the test files' folder.
cd "$here"
# Debian's own Python, which has python3-websocket and python3-pil.
mapfile -t tests < <(/usr/bin/python3 -m morvik.page --list *_tests.py)
queue="$work_dir/queue"
mkdir -p "$queue/waiting" "$queue/taken"
for ((i = 0; i < ${#tests[@]}; i++)); do printf '%s\n' "${tests[i]}" >"$queue/waiting/$(printf '%04d' "$i")"; done
pids=()
for ((shard = 0; shard < shards; shard++)); do
  mkdir -p "$work_dir/shard-$shard"
  timeout --kill-after=10 300 /usr/bin/python3 -m morvik.page --queue "$queue" \
    --web-dir "$web_dir" --runner "$runner" --work-dir "$work_dir/shard-$shard" *_tests.py \
    >"$work_dir/shard-$shard.log" 2>&1 &
  pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid"
  shard_status=$?
  [ "$shard_status" -eq 124 ] && echo "web tests: a shard timed out" >&2
  [ "$shard_status" -ne 0 ] && status=1
done
passed=0
failed=0
for log in "$work_dir"/shard-*.log; do
  grep -v -E '^[0-9]+ passed, [0-9]+ failed$' "$log"
  summary="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)"
  if [ -n "$summary" ]; then
    passed=$((passed + ${summary%% *}))
    rest="${summary#*, }"
    failed=$((failed + ${rest%% *}))
  else
    failed=$((failed + 1))
  fi
done
# A test taken by a shard that ended before it ran it has failed too.
[ $((passed + failed)) -ge ${#tests[@]} ] || failed=$((${#tests[@]} - passed))
echo "$passed passed, $failed failed"
if [ "$status" -eq 0 ] && [ "$failed" -eq 0 ]; then
  rm -rf "$work_dir"
else
  status=1
  echo "web tests: pictures kept in $work_dir"
fi
exit "$status"
