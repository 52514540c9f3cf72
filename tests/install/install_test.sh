#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR under the prefix /usr, and once more under a prefix of
# its own without DESTDIR, and checks what a user gets: every file, the desktop files against
# their validators, each man page rendered without a warning, the installed programs running.
#   install_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"

# The same files, and nothing else, under both prefixes.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install with DESTDIR"; }
cmake --install "$build" --prefix "$work/local" >"$work/install-local.log" 2>&1 ||
  { cat "$work/install-local.log"; fail "cmake --install --prefix"; }
root="$work/dest/usr"
talmo_expected_files "$build" | sort >"$work/expected"
for tree in "$root" "$work/local"; do
  (cd "$tree" && find . -type f | sed 's|^\./||' | sort) >"$work/found"
  diff -u "$work/expected" "$work/found" >"$work/diff" || { cat "$work/diff"; fail "files under $tree"; }
done
for program in talmo talmo-headless talmo-pilot; do
  [ -e "$root/bin/$program" ] && { [ -x "$root/bin/$program" ] || fail "$program is not executable"; }
done

# Each icon is an RGBA PNG of its size.
for size in 16 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/talmeron.png"
  info=$(file -b "$icon")
  case "$info" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "icon $size: $info" ;;
  esac
done

out=$(desktop-file-validate "$root/share/applications/talmeron.desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate: $out"
grep -qx 'Exec=talmo %f' "$root/share/applications/talmeron.desktop" || fail "Exec does not take a file"
grep -qx 'MimeType=application/x-talmeron-pilot;' "$root/share/applications/talmeron.desktop" ||
  fail "the desktop entry names no MIME type for pilot files"
out=$(appstreamcli validate --no-net "$root/share/metainfo/org.talmeron.talmeron.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"

# The MIME database built from the installed file maps both spellings of the extension.
if command -v update-mime-database >/dev/null; then
  cp -r "$root/share/mime" "$work/mime"
  update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
  for glob in '\*.plt' '\*.PLT'; do
    grep -q "^[0-9]*:application/x-talmeron-pilot:$glob" "$work/mime/globs2" ||
      fail "no MIME glob $glob"
  done
fi

# Every man page renders without a warning, and names every option it should.
for page in "$root"/share/man/man1/*.1.gz; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt") ||
    fail "man -l $(basename "$page")"
  [ -z "$out" ] || fail "man -l $(basename "$page") warns: $out"
  grep -q '^EXIT STATUS' "$work/page.txt" || fail "$(basename "$page") has no EXIT STATUS"
done
man_text() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/share/man/man1/$1.1.gz" 2>/dev/null; }
man_text talmo >"$work/talmo.txt"
for word in /R /L '/?' --help --version --open --directory --no-title --no-backup --scale \
  --fullscreen --window F10 F11 NAME.PLT NAME.BAK; do
  grep -qF -- "$word" "$work/talmo.txt" || fail "talmo.1 does not name $word"
done
man_text talmo-headless >"$work/headless.txt"
for word in --script --no-mouse --picture wait move press release click wheel key type shot close; do
  grep -qw -- "$word" "$work/headless.txt" || fail "talmo-headless.1 does not name $word"
done

# The installed programs run from the DESTDIR.
cd "$work" || exit 1
"$root/bin/talmo-headless" '/?' >"$work/help.txt" 2>&1; status=$?
[ $status -eq 0 ] || fail "talmo-headless /? exited with $status"
grep -qx '       TALMO /Rname' "$work/help.txt" || fail "talmo-headless /? printed: $(cat "$work/help.txt")"
"$root/bin/talmo-headless" -- --version >"$work/version.txt" 2>&1 || fail "talmo --version failed"
for line in 'The Hershey Fonts were originally created by Dr. A. V. Hershey while' 'James Hurt'; do
  grep -qF "$line" "$work/version.txt" || fail "--version lacks the acknowledgement: $line"
done
echo close >"$work/one-line.txt"
"$root/bin/talmo-headless" --script "$work/one-line.txt" >"$work/run.txt" 2>&1; status=$?
[ $status -eq 0 ] || fail "talmo-headless with a one-line script exited with $status"
grep -q '^TALMERON Editor' "$work/run.txt" || fail "no banner: $(cat "$work/run.txt")"

[ $failures -eq 0 ] && echo "install tree complete" && exit 0
exit 1
