#!/usr/bin/env bash
# The Windows editor in its real window, under wine on Xvfb: the main screen at 640x480 is the
# headless program's pixel for pixel, SAVE writes the pilot (its old file kept as its backup),
# QUIT ends with exit code 0, and the DOS switches reach the program. Skipped (77) where wine
# or Xvfb cannot run.
#   window_test.sh BUILD_DIR X11_TOOL
set -uo pipefail
build=$1
x11_tool=$2
for tool in wine Xvfb import compare; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
[ -x "$x11_tool" ] || { echo "no x11_tool at $x11_tool"; exit 77; }
talmo="$build/src/talmo.exe"
headless="$build/src/talmo-headless.exe"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
: "${WINEPREFIX:?the wine prefix of the build (tools/windows.sh sets it)}"

work=$(mktemp -d)
xvfb=""
talmo_pid=""
cleanup() {
  [ -n "$talmo_pid" ] && kill "$talmo_pid" 2>/dev/null
  # The prefix's programs go with this display.
  wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A record whose rank and third tour count are set; the refresh pass leaves the tour count in
# bytes 13-14 (the word the editor writes for its fields without a number of their own).
pilot_record() {  # pilot_record FILE [EDIT_RESULT]
  head -c 1706 /dev/zero >"$1"
  printf '\002' | dd of="$1" bs=1 seek=3 conv=notrunc status=none
  printf '\003' | dd of="$1" bs=1 seek=754 conv=notrunc status=none
  [ -n "${2:-}" ] && printf '\003' | dd of="$1" bs=1 seek=13 conv=notrunc status=none
  return 0
}

cd "$work" || exit 1
# A screen of the window's size. Every wine program of the prefix shares one desktop, which
# takes its display from the first: none may run from elsewhere meanwhile.
wineserver -k 2>/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "Xvfb did not start: $(cat xvfb.log)"; exit 77; }
export DISPLAY=":$(cat display)"
# The DOS switches, as on Linux: the help, and a rescue of a pilot in another case.
wine "$talmo" '/?' >help.txt 2>&1
grep -q 'TALMO /Rname' help.txt || fail "/? printed no help: $(head -c 300 help.txt)"
pilot_record ACE.PLT
printf '\002' | dd of=ACE.PLT bs=1 seek=2 conv=notrunc status=none
wine "$talmo" /race >rescue.txt 2>&1 || fail "the rescue's exit code"
grep -q 'has been rescued' rescue.txt || fail "/race rescued nothing: $(cat rescue.txt)"
[ "$(od -An -tu1 -j2 -N1 ACE.PLT | tr -d ' ')" = 0 ] || fail "the rescued pilot is not alive"
rm -f ACE.PLT ACE.BAK

# What the headless program shows: the main screen, its SAVE message, the screen after it.
mkdir ref && pilot_record ref/SMITH.PLT
(cd ref && printf '%s\n' 'wait 2000' 'shot main.png' 'click 520 458' 'wait 1000' 'shot saved.png' \
  'click 300 300' 'wait 1000' 'shot after.png' 'click 610 458' >script &&
  wine "$headless" --script script -- --no-title /Lsmith >log.txt 2>&1) ||
  fail "the headless program: $(cat ref/log.txt)"

# Waits until the window shows what the headless program showed in `ref/$1`; false after
# about 30 s.
window_shows() {
  for _ in $(seq 150); do
    import -window root -depth 8 "png24:$work/window.png" 2>/dev/null &&
      [ "$(compare -metric AE "ref/$1" window.png null: 2>&1)" = 0 ] && return 0
    sleep 0.2
  done
  return 1
}
window_differs() {  # window_differs REFERENCE WHAT
  fail "$2: the window differs from the headless one in" \
    "$(compare -metric AE "ref/$1" window.png diff.png 2>&1) pixels" \
    "(size $("$x11_tool" size "TALMERON - SMITH"))"
  cp window.png diff.png "$build/" 2>/dev/null
}

pilot_record SMITH.PLT
wine "$talmo" --no-title --window 640x480 /Lsmith >talmo.log 2>&1 &
talmo_pid=$!
[ "$("$x11_tool" wait "TALMERON - SMITH" 60)" = 1 ] || fail "no window titled TALMERON - SMITH"
# The main screen waits for clicks once its value boxes are drawn: the rank shows in blue.
window_shows main.png || window_differs main.png "the main screen"
# A click during the half-second pause before a new screen's first wait for a click belongs to
# the screen before and is let go; the pause cannot be seen, so SAVE is clicked once more when
# the first click left the pilot file as it was.
pilot_record old.plt
saved=""
for _ in 1 2; do
  sleep 1
  "$x11_tool" click 520 458
  for _ in $(seq 50); do
    cmp -s SMITH.PLT old.plt || { saved=yes; break; }
    sleep 0.2
  done
  [ -n "$saved" ] && break
done
[ -n "$saved" ] || fail "SAVE wrote nothing"
window_shows saved.png || window_differs saved.png "the SAVE message"
"$x11_tool" click 300 300  # the click its message waits for
window_shows after.png || window_differs after.png "the screen after the SAVE message"
"$x11_tool" click 610 458  # QUIT
status=""
for _ in $(seq 300); do
  if ! kill -0 "$talmo_pid" 2>/dev/null; then
    wait "$talmo_pid"
    status=$?
    break
  fi
  sleep 0.1
done
talmo_pid=""
[ "$status" = 0 ] || fail "QUIT ended with status '${status:-none: still running}': $(cat talmo.log)"
pilot_record expected.plt 3
cmp -s SMITH.PLT expected.plt || fail "SMITH.PLT is not the saved record"
cmp -s SMITH.BAK old.plt || fail "SMITH.BAK is not the old file"
leftovers=$(ls -A | grep -v -x -e SMITH.PLT -e SMITH.BAK -e expected.plt -e old.plt -e ref \
  -e display -e xvfb.log -e talmo.log -e window.png -e help.txt -e rescue.txt)
[ -z "$leftovers" ] || fail "files left beside the pilot: $leftovers"

[ $failures -eq 0 ] || exit 1
echo "the window, SAVE and QUIT under wine: as the headless program"
