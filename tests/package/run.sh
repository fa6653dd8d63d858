#!/usr/bin/env bash
# Checks the Debian package as a user and Debian's own checkers meet it:
# lintian on the .deb; its contents unpacked into a temporary folder (never
# installed on this machine), file by file; the menu entries and the AppStream
# metadata through their validators; the icons; the unpacked programs' command
# lines; and the unpacked MORVIK_E in a window under Xvfb.
# Usage: tests/package/run.sh PACKAGE_BUILD_DIR   (after cpack --preset package)
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: tests/package/run.sh PACKAGE_BUILD_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
# The tests import the support package tests/support/morvik; no bytecode is written beside it.
export PYTHONPATH="$here/../support" PYTHONDONTWRITEBYTECODE=1
e2e="$here/../e2e"
build_dir="$(cd "$1" && pwd)" || exit 2
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
deb="$build_dir/morvik_${version}_$(dpkg --print-architecture).deb"
if [ -z "$version" ] || [ ! -f "$deb" ]; then
  echo "package: no package in $build_dir; make it with cpack --preset package" >&2
  echo "0 passed, 1 failed"
  exit 1
fi

# The build's languages, one line each: the program, the language, its code;
# the first one's manual pages are under man6, the others' under CODE/man6.
languages_file="$build_dir/generated/languages.txt"
mapfile -t programs < <(cut -d' ' -f1 "$languages_file")
mapfile -t codes < <(cut -d' ' -f3 "$languages_file")
pages=()
for program in "${programs[@]}"; do
  page="${program,,}"
  pages+=("${page//_/-}")
done

work_dir="$(mktemp -d -t morvik-package.XXXXXX)"
root="$work_dir/root"
passed=0
failed=0
# shellcheck source=tests/e2e/xsession.sh
source "$e2e/xsession.sh"
finish() {
  xsession_stop
  if [ "$failed" -eq 0 ]; then rm -rf "$work_dir"; fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# check NAME COMMAND...: runs one check, its output kept in the work folder.
check() {
  local name="$1"
  shift
  if "$@" >"$work_dir/$name.log" 2>&1; then
    passed=$((passed + 1))
    echo "PASS $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    sed 's/^/    /' "$work_dir/$name.log"
  fi
}

# Errors and warnings fail (the informational tags are listed).
lintian_is_clean() {
  local report
  report="$(lintian --info "$deb" 2>&1)"
  printf '%s\n' "$report"
  ! grep -q '^[EW]: ' <<<"$report"
}

expected_files() {
  local size
  local code folder
  printf 'usr/bin/%s\n' "${programs[@]}" morvik-headless
  printf 'usr/share/applications/%s.desktop\n' "${programs[@]}"
  printf 'usr/share/morvik/%s.html\n' morvik "${pages[@]}"
  printf '%s\n' \
    usr/share/metainfo/org.morvik.morvik.metainfo.xml \
    usr/share/man/man6/morvik-headless.6.gz \
    usr/share/morvik/morvik.webmanifest usr/share/morvik/morvik-sw.js \
    usr/share/morvik/morvik-192.png usr/share/morvik/morvik-512.png \
    usr/share/doc/morvik/README.md usr/share/doc/morvik/copyright \
    usr/share/doc/morvik/changelog.gz
  for code in "${codes[@]}"; do
    folder="$code/man6"
    [ "$code" = "${codes[0]}" ] && folder=man6
    printf "usr/share/man/$folder/%s.6.gz\n" "${programs[@]}"
  done
  # The pictures the README shows, and no other file of docs/.
  grep -o '(docs/[A-Za-z0-9_-]*\.png)' "$here/../../README.md" | tr -d '()' | sort -u |
    sed 's|^|usr/share/doc/morvik/|'
  for size in 16 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/morvik.png"
  done
}

# Every file said, and nothing else; the programs executable.
holds_every_file() {
  diff <(expected_files | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) &&
    for program in "${programs[@]}" morvik-headless; do
      [ -x "$root/usr/bin/$program" ] || { echo "usr/bin/$program is not executable"; return 1; }
    done
}

# `cmake --install` to another prefix puts the same files under it.
installs_to_any_prefix() {
  local prefix="$work_dir/prefix/opt/morvik"
  cmake --install "$build_dir" --prefix "$prefix" >/dev/null &&
    diff <(expected_files | sed 's|^usr/||' | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
}

# The entries start the programs the package holds, by the icon it holds.
desktop_entries_valid() {
  local program entry lang
  for program in "${programs[@]}"; do
    entry="$root/usr/share/applications/$program.desktop"
    desktop-file-validate "$entry" || return 1
    grep -qx "Exec=$program" "$entry" || { echo "$entry: Exec is not $program"; return 1; }
    grep -qx "Icon=morvik" "$entry" || { echo "$entry: Icon is not morvik"; return 1; }
    # One main category, so that menus list the entry once.
    grep -qx "Categories=Education;Math;" "$entry" || { echo "$entry: categories"; return 1; }
    for lang in "${codes[@]:1}"; do
      grep -q "^Name\[$lang\]=" "$entry" && grep -q "^Comment\[$lang\]=" "$entry" ||
        { echo "$entry: no name or comment in $lang"; return 1; }
    done
  done
}

metainfo_valid() {
  local metainfo="$root/usr/share/metainfo/org.morvik.morvik.metainfo.xml" lang program
  appstreamcli validate --pedantic --no-net "$metainfo" &&
    grep -q '<id>org.morvik.morvik</id>' "$metainfo" &&
    grep -q "<release version=\"$version\"" "$metainfo" || return 1
  for program in "${programs[@]}"; do
    grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
      { echo "no launchable $program"; return 1; }
  done
  # The description in each language of a build, and no homepage or
  # screenshot where the build was given no homepage.
  for lang in "${codes[@]:1}"; do
    grep -q "<p xml:lang=\"$lang\">" "$metainfo" || { echo "no description in $lang"; return 1; }
  done
  if grep -q '<url\|<screenshot' "$metainfo"; then echo "a homepage or screenshot nobody gave"; return 1; fi
}

# No address, page or id of the package's words is a placeholder, and the
# description and the AppStream text, which say what the package holds, name
# every build (the changelog names those of each release, not of today's list).
words_are_no_placeholders() {
  local control="$work_dir/control" changelog="$work_dir/changelog" doc="$root/usr/share/doc/morvik" file
  dpkg-deb -f "$deb" >"$control" && zcat "$doc/changelog.gz" >"$changelog" || return 1
  for file in "$control" "$root"/usr/share/metainfo/*.xml "$doc/copyright" "$changelog"; do
    if grep -n -i 'example\.\(org\|com\|net\)\|\.example\b\|org\.example' "$file"; then
      echo "placeholder in $file"; return 1
    fi
  done
  grep -q '^Maintainer: .* <[^@ ]*@[^@ ]*\.[^@ ]*>$' "$control" || { echo "no maintainer address"; return 1; }
  if grep -q '^Homepage:' "$control"; then echo "a homepage nobody gave"; return 1; fi
  for file in "$control" "$root"/usr/share/metainfo/*.xml; do
    for build in "${programs[@]}"; do
      grep -q "$build" "$file" || { echo "$file does not name $build"; return 1; }
    done
  done
}

# The copyright file names each console font the programs take glyphs from
# (the list tools/make_font.cpp reads), with the terms Debian's own copyright
# file of console-setup-linux states, where this machine has that file.
copyright_names_the_font() {
  local copyright="$root/usr/share/doc/morvik/copyright" debian=/usr/share/doc/console-setup-linux font
  for font in $(grep -o '"[A-Za-z0-9-]*\.psf\.gz"' "$here/../../tools/make_font.cpp" | tr -d '"' | sort -u); do
    grep -q "^Files: .*consolefonts/$font" "$copyright" || { echo "copyright: no Files stanza for $font"; return 1; }
  done
  grep -q '^License: OFL-1.1$' "$copyright" && grep -q '^ SIL OPEN FONT LICENSE Version 1.1' "$copyright" &&
    grep -q '^License: public-domain$' "$copyright" || { echo "copyright: the font's licences"; return 1; }
  if [ -f "$debian/copyright" ]; then
    grep -q 'All console fonts are public domain by nature' "$debian/copyright" &&
      zcat "$debian/copyright.fonts.gz" | grep -q 'Terminus Font is licensed under the SIL Open Font License, Version 1.1' ||
      { echo "Debian's copyright of console-setup-linux says something else now"; return 1; }
    diff <(zcat "$debian/copyright.fonts.gz" | sed -n '/^SIL OPEN FONT LICENSE Version 1.1/,/^OTHER DEALINGS IN THE FONT SOFTWARE/p' | sed 's/ *$//') \
      <(sed -n '/^ SIL OPEN FONT LICENSE Version 1.1/,/^ OTHER DEALINGS IN THE FONT SOFTWARE/p' "$copyright" | sed 's/^ //; s/^\.$//') ||
      { echo "copyright: the OFL text differs from Debian's"; return 1; }
  fi
}

# Each page is a manual page that man reads without a warning and that
# names the program's options.
manual_pages_read() {
  local page text
  for page in "${programs[@]}" morvik-headless; do
    text="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1)" || return 1
    if grep -q 'warning' <<<"$text"; then echo "$page: $text"; return 1; fi
    grep -q -- '--help' <<<"$text" && grep -q -- '--version' <<<"$text" ||
      { echo "$page.6 does not name --help and --version"; return 1; }
  done
  # The window programs' pages in every language, against their --help.
  python3 "$here/check_manual_pages.py" "$root" "$languages_file"
}

# command_line_answers PROGRAM [HELP_LINE]: --help, --version and a bad
# option. A window program's help starts with its usage in its language, as
# "Usage: MORVIK_E [OPTION]", unless HELP_LINE says otherwise.
command_line_answers() {
  local program="$root/usr/bin/$1" help_line="${2:-}" out err status
  out="$("$program" --help 2>"$work_dir/err")"; status=$?
  if [ -z "$help_line" ] && grep -qx "[^ ].* $1 \[[^ ]*\]" <<<"$(head -n1 <<<"$out")"; then
    help_line="$(head -n1 <<<"$out")"
  fi
  [ "$status" -eq 0 ] && [ "$(head -n1 <<<"$out")" = "$help_line" ] && [ ! -s "$work_dir/err" ] ||
    { echo "$1 --help: status $status, first line \"$(head -n1 <<<"$out")\""; return 1; }
  out="$("$program" --version 2>/dev/null)"; status=$?
  [ "$status" -eq 0 ] && [ "$out" = "$1 $version" ] ||
    { echo "$1 --version: status $status, \"$out\""; return 1; }
  out="$("$program" --no-such-option 2>"$work_dir/err")"; status=$?
  err="$(cat "$work_dir/err")"
  [ "$status" -eq 2 ] && [ -z "$out" ] && grep -q -- '--no-such-option' <<<"$(head -n1 <<<"$err")" &&
    [ "$(sed -n 2p <<<"$err")" = "$help_line" ] ||
    { echo "$1 --no-such-option: status $status, stderr: $err"; return 1; }
}

# The package is built with testing off, from SDL2 and zlib alone.
built_without_test_framework() {
  grep -qx 'BUILD_TESTING:BOOL=OFF' "$build_dir/CMakeCache.txt" &&
    ! grep -q '^GTest_DIR:' "$build_dir/CMakeCache.txt"
}

check built-without-googletest built_without_test_framework
check lintian lintian_is_clean
check unpacked dpkg-deb -x "$deb" "$root"
check every-file holds_every_file
check cmake-install installs_to_any_prefix
check desktop-entries desktop_entries_valid
check metainfo metainfo_valid
check no-placeholders words_are_no_placeholders
check copyright-font copyright_names_the_font
check manual-pages manual_pages_read
check icons python3 "$here/check_icons.py" "$root/usr/share/icons/hicolor"
for program in "${programs[@]}"; do
  check "command-line-$program" command_line_answers "$program"
done
check command-line-morvik-headless command_line_answers morvik-headless "usage: morvik-headless [options]"

if xsession_start "$work_dir"; then
  check window timeout --kill-after=5 60 \
    python3 "$here/installed_window.py" "$root/usr/bin" "$work_dir" "$build_dir"
else
  failed=$((failed + 1))
  echo "FAIL window (no X session)"
fi

[ "$failed" -eq 0 ] || echo "package: logs and the unpacked package kept in $work_dir"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
