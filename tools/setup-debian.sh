#!/usr/bin/env bash
# Installs the Debian packages that building and testing MORVIK need, when missing.
# Usage: tools/setup-debian.sh [build|package|test|web|windows|windows-test|spreadsheet-test]
#   build: the programs; package: and the Debian package; web: and the pages;
#   windows: and the Windows programs; test: everything the everyday tests
#   need; windows-test: and the Windows build's tests under wine;
#   spreadsheet-test: LibreOffice and pandas for the counts files
set -euo pipefail

build_packages=(cmake g++ make pkg-config libsdl2-dev zlib1g-dev console-setup-linux libspeechd-dev
  libdbus-1-dev)
test_packages=(libgtest-dev libpng-dev xvfb xdotool imagemagick openbox x11-utils python3
  lintian desktop-file-utils appstream man-db speech-dispatcher dbus-daemon python3-dbus python3-gi)
package_packages=(dpkg-dev file)
web_packages=(emscripten zopfli terser)
web_test_packages=(chromium python3-websocket python3-pil)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev)
windows_test_packages=(wine wine64 libz-mingw-w64-dev libgtest-dev)
spreadsheet_test_packages=(libreoffice-calc-nogui python3-pandas)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  test) wanted+=("${test_packages[@]}" "${package_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}") ;;
  package) wanted+=("${package_packages[@]}") ;;
  web) wanted+=("${web_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  windows-test) wanted+=("${windows_packages[@]}" "${windows_test_packages[@]}" "${test_packages[@]}") ;;
  spreadsheet-test) wanted+=("${spreadsheet_test_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "MORVIK: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "MORVIK: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
