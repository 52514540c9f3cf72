#!/usr/bin/env bash
# Measures what the real window costs while it waits: talmo under Xvfb on a pilot, in a window
# of each SIZE (default 640x480; the screen is the window's size), first waiting for a click,
# then with the entry line's cursor blinking. Prints the share of one core and the wake-ups per
# second over SECONDS each (default 10), and the memory and threads the window holds beside a
# bare SDL window's (bench/bare_window, when the build has it) in the same run:
#
#   tools/window_cpu.sh [BUILD_DIR [SECONDS [SIZE...]]]      e.g. build 10 640x480 2560x1920
#
# Needs Xvfb and the tests' x11_tool (a build with -DTALMO_TESTS=ON); TALMO_PROGRAM names another
# talmo to measure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(640x480)
work=$(mktemp -d)
tool=$build/tests/x11_tool
bare=$build/bench/bare_window
talmo_pid=
bare_pid=
xvfb_pid=
stop() {  # stop PID: ends a process this script started, and waits for it
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$talmo_pid"
  stop "$bare_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds on a core (the scheduler's own count, finer than the clock ticks of stat) and
# context switches (wake-ups) of every thread of process $1.
sample() {
  local ns switches=0
  ns=$(cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}')
  for status in /proc/"$1"/task/*/status; do
    switches=$((switches + $(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {print s}' "$status")))
  done
  echo "$ns $switches"
}

measure() {  # measure WHAT
  local before after
  before=$(sample "$talmo_pid")
  sleep "$seconds"
  after=$(sample "$talmo_pid")
  python3 - "$1" "$seconds" $before $after <<'PY'
import sys
what, seconds = sys.argv[1], float(sys.argv[2])
t0, s0, t1, s1 = map(int, sys.argv[3:7])
print(f"{what}: {100 * (t1 - t0) / 1e9 / seconds:.3f} % of a core, {(s1 - s0) / seconds:.0f} wake-ups/s")
PY
}

holds() {  # holds WHAT PID: resident memory and threads
  echo "$1: $(awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024} /^Threads/ {t = $2} END {print ", " t " threads"}' "/proc/$2/status")"
}

cd "$work"
head -c 1706 /dev/zero > ACE.PLT
for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 10 display <&"$fd"
  exec {fd}<&-
  export DISPLAY=:$display
  echo "window $size"

  if [ -x "$bare" ]; then
    "$bare" "BARE" "$size" >/dev/null 2>&1 &
    bare_pid=$!
    [ "$("$tool" wait "BARE" 10)" = 1 ] || { echo "no bare window" >&2; exit 1; }
    sleep 1
    holds "  a bare SDL window" "$bare_pid"
    stop "$bare_pid"
    bare_pid=
  fi

  "${TALMO_PROGRAM:-$build/src/talmo}" --no-title --window "$size" /Lace >/dev/null 2>&1 &
  talmo_pid=$!
  [ "$("$tool" wait "TALMERON - ACE" 10)" = 1 ] || { echo "no window" >&2; exit 1; }
  sleep 2
  holds "  talmo" "$talmo_pid"
  measure "  waiting for a click"
  # Tour Of Duty Points (frame 330,13): the entry line opens. The frame fills these windows.
  "$tool" click $((330 * width / 640)) $((13 * height / 480)) >/dev/null
  sleep 1
  measure "  entry line blinking"
  "$tool" close "TALMERON - ACE" >/dev/null
  wait "$talmo_pid" || true
  talmo_pid=
  stop "$xvfb_pid"
  xvfb_pid=
done
