#!/usr/bin/env bash
# Reads the counts files of the four languages with LibreOffice, pandas and
# Python's csv module. Usage: tests/spreadsheet/run.sh BUILD_DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: tests/spreadsheet/run.sh BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
work_dir="$(mktemp -d -t morvik-spreadsheet.XXXXXX)"
trap 'rm -rf "$work_dir"' EXIT
mkdir "$work_dir/files"
"$1/counts-files" "$work_dir/files"
# Debian's Python, whose python3-pandas the setup installs.
/usr/bin/python3 -B "$here/counts_in_spreadsheets.py" "$work_dir/files" "$work_dir"
