#!/usr/bin/env bash
# Packs the Windows build with `cpack -G ZIP` and checks the zip: exactly the two programs,
# SDL2.dll and the three texts in its top folder, and programs that need no DLL beyond SDL2.dll
# and Windows' own. Skipped (77) without unzip or mingw-w64's objdump.
#   zip_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
objdump=x86_64-w64-mingw32-objdump
for tool in unzip $objdump; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
zip="$work/talmeron-$version-windows-x64.zip"
[ -f "$zip" ] || { echo "FAIL: no $(basename "$zip"): $(ls "$work")"; exit 1; }

printf '%s\n' LICENSE.txt NOTICE.txt README.txt SDL2.dll talmo-pilot.exe talmo.exe >"$work/expected"
unzip -Z1 "$zip" | sort >"$work/found"
diff -u "$work/expected" "$work/found" || fail "the zip's files"

mkdir "$work/unpacked" && unzip -q "$zip" -d "$work/unpacked" || fail "unzip"
# Windows' own DLLs (and the C runtime every Windows has), and SDL2.dll from the zip.
allowed='^(kernel32|user32|gdi32|shell32|advapi32|ole32|oleaut32|imm32|version|winmm|setupapi|msvcrt|sdl2)\.dll$'
for exe in talmo.exe talmo-pilot.exe; do
  headers=$($objdump -p "$work/unpacked/$exe")
  dlls=$(echo "$headers" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || fail "$exe names no DLL at all"
  for dll in $dlls; do
    echo "$dll" | grep -Eq "$allowed" || fail "$exe needs $dll, which the zip does not hold"
  done
  gui=no
  [[ "$headers" == *"(Windows GUI)"* ]] && gui=yes
  [ "$exe" = talmo.exe ] && [ $gui = no ] && fail "talmo.exe is no window program"
  [ "$exe" = talmo-pilot.exe ] && [ $gui = yes ] && fail "talmo-pilot.exe is no console program"
done
grep -q 'talmo.exe' "$work/unpacked/README.txt" || fail "README.txt says nothing of talmo.exe"
cmp -s "$work/unpacked/LICENSE.txt" "$(dirname "${BASH_SOURCE[0]}")/../../LICENSE" ||
  fail "LICENSE.txt is not the licence"

[ $failures -eq 0 ] || exit 1
echo "the zip holds the programs, SDL2.dll and the texts"
