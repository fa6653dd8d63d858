#!/usr/bin/env bash
# Builds MORVIK and runs every test: unit and headless tests, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the end-to-end tests of
# the real programs in a window under Xvfb, the Debian package, and the two
# pages in headless Chromium. With --long also the long runs (minutes of
# animated balls), as CI does.
#
# The four builds and their test stages run at the same time, each stage as
# soon as what it needs is built; each writes its own log, shown when it
# fails. The window tests share a few X servers.
# Usage: tools/test.sh [--long]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
long=no
case "${1:-}" in --long) long=yes ;; "") ;; *) echo "usage: tools/test.sh [--long]" >&2; exit 2 ;; esac

tools/setup-debian.sh test

# Two X servers where there are few cores, so that real-time windows keep time.
if [ "$jobs" -ge 4 ]; then export MORVIK_E2E_SERVERS=3; else export MORVIK_E2E_SERVERS=2; fi

logs="$(mktemp -d -t morvik-test.XXXXXX)"
started_s=$SECONDS

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$jobs" "${@:2}"
}

# The stages. A stage that needs the default build waits for its mark.
default_stage() {
  build default
  touch "$logs/default-built"
  ctest --preset default -j"$jobs"
}
sanitize_stage() {
  build sanitize
  ctest --preset sanitize -j"$jobs"
}
e2e_stage() {
  await_default_build
  tests/e2e/run.sh build/default
}
package_stage() {
  build package
  cpack --preset package >/dev/null
  tests/package/run.sh build/package
}
web_stage() {
  build web --target all web_number_tests
  node build/web/web_number_tests.js --gtest_brief=1
  await_default_build
  tests/web/run.sh build/web build/default/morvik-headless
}
long_stage() {
  await_default_build
  ctest --preset long
}

await_default_build() {
  until [ -e "$logs/default-built" ]; do
    [ -e "$logs/default.status" ] && { echo "the default build failed"; return 1; }
    sleep 1
  done
}

stages=(default sanitize e2e package web)
[ "$long" = yes ] && stages+=(long)
declare -A pids
for stage in "${stages[@]}"; do
  (
    set +e
    stage_started_s=$SECONDS
    # A subshell of its own, so that the first failing step ends the stage.
    (set -e; "${stage}_stage") >"$logs/$stage.log" 2>&1
    status=$?
    echo "$status $((SECONDS - stage_started_s))" >"$logs/$stage.status"
  ) &
  pids[$stage]=$!
done
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM

failed=()
for stage in "${stages[@]}"; do
  wait "${pids[$stage]}" || true
  read -r status took_s <"$logs/$stage.status"
  if [ "$status" -eq 0 ]; then
    echo "== $stage: passed ($took_s s)"
  else
    echo "== $stage: FAILED ($took_s s); the end of its log:"
    tail -n 60 "$logs/$stage.log"
    failed+=("$stage")
  fi
done

echo "== $((SECONDS - started_s)) s in all"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}; logs in $logs"
  exit 1
fi
rm -rf "$logs"
