#!/usr/bin/env bash
# Takes screenshots of every screen with two builds of talmo-headless and compares them byte by
# byte, for changes that must not change what is drawn:
#
#   tools/compare_screens.sh OLD_HEADLESS NEW_HEADLESS [KEEP_DIR]
#
# Prints one line per screenshot and exits 1 when any differs. KEEP_DIR keeps the pictures.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pilot_record.sh"

pilots() {  # the pilots every run starts with, and 40 more so that the chooser scrolls
  record WEDGE.PLT 2=0 3=3 4=160 5=134 8=210 10=1 11=1 17=4 38=80 39=62 134=6 135=3 \
    160=100 161=9 544=1 545=1 546=1 560=1 752=12 753=7 754=3 760=20 761=30 1590=77 1596=15 \
    1686=64 1687=13
  record ALPHA.PLT 3=1
  record BETA.PLT 3=2
  for i in $(seq 10 49); do record "P$i.PLT" 3=$((i % 5)); done
}

# A GIF87a with background index 3, so that the background bar shows beside the picture.
background_gif() {
  python3 - "$1" <<'PY'
import sys
out = bytearray(b"GIF87a") + bytes([0x80, 2, 0x60, 1, 0xB3, 3, 0])
for i in range(16):
    out += bytes([(i * 53) % 256, (i * 91) % 256, (i * 17) % 256])
out += bytes([0x2C, 0, 0, 0, 0, 200, 0, 100, 0, 0, 4])
# 200x100 pixels of one colour (5): clear, then code 5 over and over at growing sizes.
codes, size, next_code = [16], 5, 18
codes.append(5)
pixels = 1
prev_len = 1
run_code = None
while pixels < 20000:
    codes.append(5)
    pixels += 1
codes.append(17)
bits = 0; nbits = 0; data = bytearray()
nc = 18; cs = 5
first = True
for c in codes:
    bits |= c << nbits; nbits += cs
    while nbits >= 8:
        data.append(bits & 255); bits >>= 8; nbits -= 8
    if c == 16: nc, cs, first = 18, 5, True; continue
    if first: first = False; continue
    if nc < 4096:
        nc += 1
        if nc >= (1 << cs) and cs < 12: cs += 1
if nbits: data.append(bits & 255)
for i in range(0, len(data), 255):
    chunk = data[i:i + 255]
    out += bytes([len(chunk)]) + chunk
out += bytes([0, 0x3B])
open(sys.argv[1], "wb").write(out)
PY
}

# name|headless options|script|program arguments
cases=(
  "title_flight|||wait 300\nshot a.png\nwait 700\nshot b.png\nwait 1500\nshot c.png\nwait 2500\nshot d.png\nwait 6000\nshot e.png\nclose"
  "main_screens|||wait 13000\nshot main.png\nclick 60 43\nwait 100\nshot step.png\nclick 60 43 right\nwait 100\nshot back.png\nclick 330 13\ntype 12345\nwait 300\nshot entry.png\nwait 500\nshot entry_blink.png\nkey Left\nkey Left\nkey Ins\nwait 200\nshot entry_ins.png\nkey Enter\nwait 100\nshot entered.png\nclose|/Lwedge"
  "blink|||wait 13000\nclick 330 13\nwait 400\nshot b1.png\nwait 97\nshot b2.png\nwait 2\nshot b3.png\nwait 2\nshot b4.png\nwait 480\nshot b5.png\nwait 20\nshot b6.png\nwait 10\nshot b7.png\ntype 7\nwait 250\nshot b8.png\nwait 250\nshot b9.png\nkey Left\nwait 700\nshot b10.png\nwait 1000\nshot b11.png\nwait 3\nshot b12.png\nkey Enter\nwait 100\nshot b13.png\nclose|/Lwedge"
  "empty_pilot|||wait 13000\nshot main.png\nclose|"
  "chooser|||wait 13000\nclick 475 458\nwait 300\nshot chooser.png\nclick 140 266\nwait 300\nshot down.png\nclick 140 266\nwait 300\nshot down2.png\nclick 140 70\nwait 300\nshot up.png\nclick 25 50\nwait 300\nshot after.png\nclose|/Lwedge"
  "questions|||wait 13000\nclick 425 458\nwait 300\nshot delete.png\nkey N\nwait 300\nclick 565 458\nwait 300\nshot new.png\nclick 330 13\ntype ALPHA\nkey Enter\nwait 300\nshot exists.png\nkey N\nwait 300\nshot renamed.png\nclick 330 13\ntype NOBODY\nkey Enter\nwait 300\nshot keep.png\nkey K\nwait 300\nclick 520 458\nwait 300\nshot saved.png\nclose|/Lwedge"
  "title_again|||wait 13000\nclick 500 355\nwait 4000\nshot continue.png\nclick 420 262\nwait 600\nshot back.png\nclose|/Lwedge"
  "background|--picture bg.gif||wait 3000\nshot bg.png\nclose|"
)

run_case() {  # run_case HEADLESS DIR NAME OPTIONS SCRIPT ARGS
  local headless=$1 dir=$2 options=$4 script=$5 args=$6
  mkdir -p "$dir" && cd "$dir"
  pilots
  background_gif bg.gif
  printf '%b\n' "$script" > script.txt
  # shellcheck disable=SC2086
  "$headless" --script script.txt $options -- $args >/dev/null 2>&1 || true
  cd - >/dev/null
}

status=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name options _ script args <<<"$entry"
  run_case "$old" "$work/old/$name" "$name" "$options" "$script" "$args"
  run_case "$new" "$work/new/$name" "$name" "$options" "$script" "$args"
  for shot in "$work/old/$name"/*.png; do
    base=$(basename "$shot")
    if cmp -s "$shot" "$work/new/$name/$base"; then
      echo "same       $name/$base"
    else
      echo "DIFFERENT  $name/$base"
      status=1
    fi
  done
done
if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work/old" "$work/new" "$keep/"; fi
exit $status
