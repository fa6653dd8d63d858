#!/usr/bin/env bash
# Runs a Windows program under wine for ctest (the Windows build's
# cross-compiling emulator). Now and then wine fails to start a process at
# all: it ends at once with a failing status and not a word. Only such a
# start is tried again, twice at most; a run that said anything stands.
# Usage: tests/windows/wine_run.sh PROGRAM.exe [ARGUMENT...]
export WINEDEBUG="${WINEDEBUG:--all}"
said="$(mktemp -t morvik-wine-run.XXXXXX)"
trap 'rm -f "$said"' EXIT
for try in 1 2 3; do
  wine "$@" >"$said" 2>&1
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$said" ] || [ "$try" -eq 3 ]; then
    cat "$said"
    exit "$status"
  fi
  echo "wine_run: wine ended at once with status $status and no output; starting it again" >&2
done
