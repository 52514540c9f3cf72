#!/usr/bin/env bash
# Measures what the real window costs while it waits: talmo under Xvfb (640x480, scale 1) on a
# pilot, first waiting for a click, then with the entry line's cursor blinking. Prints the share
# of one core and the wake-ups per second over SECONDS each (default 10):
#
#   tools/window_cpu.sh [BUILD_DIR [SECONDS]]
#
# Needs Xvfb and the tests' x11_tool (a build with -DTALMO_TESTS=ON); TALMO_PROGRAM names another
# talmo to measure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-10}
work=$(mktemp -d)
tool=$build/tests/x11_tool
cleanup() {
  [ -n "${talmo_pid:-}" ] && kill "$talmo_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&"$fd"
export DISPLAY=:$display

cd "$work"
head -c 1706 /dev/zero > ACE.PLT
"${TALMO_PROGRAM:-$build/src/talmo}" --no-title /Lace >/dev/null 2>&1 &
talmo_pid=$!
[ "$("$tool" wait "TALMERON - ACE" 10)" = 1 ] || { echo "no window" >&2; exit 1; }
sleep 2

# CPU ticks and context switches (wake-ups) of every thread of the process.
sample() {
  local ticks switches=0
  ticks=$(awk '{print $14 + $15}' "/proc/$talmo_pid/stat")
  for status in /proc/"$talmo_pid"/task/*/status; do
    switches=$((switches + $(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {print s}' "$status")))
  done
  echo "$ticks $switches"
}

measure() {  # measure WHAT
  local before after
  before=$(sample)
  sleep "$seconds"
  after=$(sample)
  python3 - "$1" "$seconds" "$(getconf CLK_TCK)" $before $after <<'PY'
import sys
what, seconds, hz = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
t0, s0, t1, s1 = map(int, sys.argv[4:8])
print(f"{what}: {100 * (t1 - t0) / hz / seconds:.2f} % of a core, {(s1 - s0) / seconds:.0f} wake-ups/s")
PY
}

measure "waiting for a click"
"$tool" click 330 13 >/dev/null   # Tour Of Duty Points: the entry line opens
sleep 1
measure "entry line blinking"
"$tool" close "TALMERON - ACE" >/dev/null
wait "$talmo_pid" || true
talmo_pid=
