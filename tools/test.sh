#!/usr/bin/env bash
# Builds MORVIK and runs every test: unit and headless tests, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the end-to-end tests of
# the real programs in a window under Xvfb, the pages in headless Chromium,
# and the Debian package, which holds those pages. With --long also the long
# runs (minutes of animated balls) and the Windows build's tests under wine,
# as CI does. Below eight cores the sanitizer and package stages run only
# with --long.
#
# The four builds and their test stages run at the same time, each stage as
# soon as what it needs is built (the window and page tests as soon as the
# programs are, before the unit tests); each writes its own log, shown when it
# fails. The window tests share a few X servers. The one unit test that times
# real frames against a bound runs last, with no build beside it (the default
# and the sanitizer build's at once where there are eight cores or more), so
# that the builds cannot make its frames late; so do the Windows tests, whose
# wine shares the cores with the programs it runs.
# Usage: tools/test.sh [--long]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
# The four builds run at once and share the cores: each takes half of them
# (at least two), as the four are seldom all compiling at the same moment,
# so that together they fill the machine without piling up four times the
# jobs it has.
build_jobs=$(( (jobs + 1) / 2 ))
[ "$build_jobs" -ge 2 ] || build_jobs=2
long=no
case "${1:-}" in --long) long=yes ;; "") ;; *) echo "usage: tools/test.sh [--long]" >&2; exit 2 ;; esac

tools/setup-debian.sh test
[ "$long" = yes ] && tools/setup-debian.sh windows-test && tools/setup-debian.sh spreadsheet-test

# Fewer X servers where there are few cores, so that real-time windows keep time.
if [ "$jobs" -ge 8 ]; then export MORVIK_E2E_SERVERS=4; elif [ "$jobs" -ge 4 ]; then export MORVIK_E2E_SERVERS=3; else export MORVIK_E2E_SERVERS=2; fi

logs="$(mktemp -d -t morvik-test.XXXXXX)"
started_s=$SECONDS

# Real frames timed against a bound.
realtime_tests='^WindowFrames\.'

build() {
  step "building $1"
  if [ "$1" = windows ]; then
    cmake --preset windows -DBUILD_TESTING=ON >/dev/null
  else
    cmake --preset "$1" >/dev/null
  fi
  cmake --build --preset "$1" -j"$build_jobs" "${@:2}"
}

# A line in the stage's log with the time since the start.
step() { echo "-- $* ($((SECONDS - started_s)) s)"; }

# The stages. A stage that needs the default build's programs waits for
# their mark, which comes before the unit tests are built.
default_stage() {
  build default --target morvik_programs
  touch "$logs/default-built"
  step "building the unit tests"
  cmake --build --preset default -j"$build_jobs"
  touch "$logs/default-tests-built"
  step "unit and headless tests"
  ctest --preset default -j"$build_jobs" -E "$realtime_tests"
}
sanitize_stage() {
  # The test programs alone: the files for installing are the package's.
  build sanitize --target morvik_tests
  step "unit and headless tests under the sanitizers"
  ctest --preset sanitize -j"$build_jobs" -E "$realtime_tests"
}
e2e_stage() {
  await_default_build
  step "end-to-end tests in a window"
  tests/e2e/run.sh build/default
}
package_stage() {
  build package
  # The package holds the pages of the browser build.
  await_mark web-built "the browser build"
  step "the Debian package"
  cpack --preset package >/dev/null
  tests/package/run.sh build/package
}
web_stage() {
  build web
  touch "$logs/web-built"
  # The number tests are built and run beside the pages' tests, which wait
  # on the browser more than on the cores.
  (
    step "building the number tests"
    cmake --build --preset web --target web_number_tests -j"$build_jobs"
    step "the number tests under node"
    node build/web/web_number_tests.js --gtest_brief=1
  ) >"$logs/web-numbers.log" 2>&1 &
  local numbers=$!
  await_default_build || { wait "$numbers"; return 1; }
  step "the pages in headless Chromium"
  local pages_status=0 numbers_status=0
  tests/web/run.sh build/web build/default/morvik-headless || pages_status=$?
  wait "$numbers" || numbers_status=$?
  cat "$logs/web-numbers.log"
  [ "$numbers_status" -eq 0 ] || echo "the number tests failed"
  [ "$pages_status" -eq 0 ] && [ "$numbers_status" -eq 0 ]
}
long_stage() {
  await_mark default-tests-built "the default build"
  step "the long runs"
  ctest --preset long
  step "the counts files in LibreOffice and pandas"
  tests/spreadsheet/run.sh build/default
}
windows_build_stage() {
  step "the Windows libraries from Debian's sources (built once)"
  MORVIK_BUILD_JOBS="$build_jobs" tools/windows-deps.sh build/windows-deps --tests
  # The zip holds the pages of the browser build.
  await_mark web-built "the browser build"
  build windows
}
windows_stage() {
  step "the Windows build under wine, against the Linux build"
  tests/windows/run.sh build/windows build/default
}
realtime_stage() {
  step "frames on the real clock"
  if [ "$jobs" -ge 8 ]; then
    # Both builds' at once where their six frame clocks each have a core.
    local sanitize_status=0
    ctest --preset sanitize -R "$realtime_tests" >"$logs/realtime-sanitize.log" 2>&1 &
    local sanitize=$!
    ctest --preset default -R "$realtime_tests" || { wait "$sanitize"; cat "$logs/realtime-sanitize.log"; return 1; }
    wait "$sanitize" || sanitize_status=$?
    cat "$logs/realtime-sanitize.log"
    [ "$sanitize_status" -eq 0 ]
  else
    ctest --preset default -R "$realtime_tests"
    [ "$few_cores" = yes ] || ctest --preset sanitize -R "$realtime_tests"
  fi
}

await_default_build() { await_mark default-built "the default build"; }

# await_mark MARK WHAT: waits until a stage has made MARK (named STAGE-...), or
# has ended without it.
await_mark() {
  local stage="${1%%-*}"
  until [ -e "$logs/$1" ]; do
    [ -e "$logs/$stage.status" ] && { echo "$2 failed"; return 1; }
    sleep 1
  done
}

# On a machine of fewer than eight cores two of the four builds are left to
# --long, which CI runs, so that the everyday command stays within a few
# minutes there too: the sanitizer build, the heaviest (about a quarter of all
# the compiling), and the package's, which compiles the programs once more.
few_cores=no
[ "$long" = no ] && [ "$jobs" -lt 8 ] && few_cores=yes
stages=(default)
[ "$few_cores" = no ] && stages+=(sanitize)
stages+=(e2e)
[ "$few_cores" = no ] && stages+=(package)
stages+=(web)
[ "$long" = yes ] && stages+=(long windows_build)
declare -A pids
run_stage() {
  local stage="$1"
  (
    set +e
    stage_started_s=$SECONDS
    # A subshell of its own, so that the first failing step ends the stage.
    (set -e; "${stage}_stage") >"$logs/$stage.log" 2>&1
    status=$?
    echo "$status $((SECONDS - stage_started_s))" >"$logs/$stage.status"
  ) &
  pids[$stage]=$!
}
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM

failed=()
report() {
  local stage="$1" status took_s
  wait "${pids[$stage]}" || true
  read -r status took_s <"$logs/$stage.status"
  if [ "$status" -eq 0 ]; then
    echo "== $stage: passed ($took_s s)"
  else
    echo "== $stage: FAILED ($took_s s); the end of its log:"
    tail -n 60 "$logs/$stage.log"
    failed+=("$stage")
  fi
}

for stage in "${stages[@]}"; do run_stage "$stage"; done
for stage in "${stages[@]}"; do report "$stage"; done
if [ "$long" = yes ]; then
  if [ -e "$logs/default-built" ] && [ "$(cut -d' ' -f1 "$logs/windows_build.status")" -eq 0 ]; then
    run_stage windows
    report windows
  else
    echo "== windows: not run, a build failed"
    failed+=(windows)
  fi
fi
[ "$few_cores" = no ] || echo "== sanitize, package: left to tools/test.sh --long on a machine of fewer than 8 cores"
if [ "$(cut -d' ' -f1 "$logs/default.status")" -eq 0 ] &&
   { [ "$few_cores" = yes ] || [ "$(cut -d' ' -f1 "$logs/sanitize.status")" -eq 0 ]; }; then
  run_stage realtime
  report realtime
else
  echo "== realtime: not run, a build failed"
  failed+=(realtime)
fi

echo "== $((SECONDS - started_s)) s in all"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}; logs in $logs"
  exit 1
fi
rm -rf "$logs"
