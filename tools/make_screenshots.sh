#!/usr/bin/env bash
# Makes the screenshots under docs/ with talmo-headless: ./tools/make_screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
headless=$build/src/talmo-headless
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

source "$root/tools/pilot_record.sh"

shoot() {  # shoot SCRIPT [ARGS...]
  printf '%s\n' "$1" > script.txt
  shift
  "$headless" --script script.txt -- "$@" >/dev/null
}

# A pilot with something to show: rank, medals, scores, kills.
record WEDGE.PLT 2=0 3=3 4=160 5=134 8=210 10=1 11=1 17=4 38=80 39=62 134=6 135=3 \
  160=100 161=9 544=1 545=1 546=1 560=1 752=12 753=7 754=3 760=20 761=30 1590=77 1596=15 1686=64 1687=13
record ALPHA.PLT 3=1
record BETA.PLT 3=2
record A.PLT 3=4

shoot $'wait 6000\nshot title.png\nwait 7000\nshot main.png\nclick 60 43\nwait 100\nshot main_step.png\nclick 330 13\ntype 12345\nwait 300\nshot main_entry.png\nkey Enter\nclick 475 458\nwait 300\nshot chooser.png\nclick 25 50\nclick 500 355\nwait 4000\nshot title_continue.png\nclick 420 262\nclick 610 458' /Lwedge

mkdir -p "$root/docs"
cp title.png main.png main_step.png main_entry.png chooser.png title_continue.png "$root/docs/"
echo "screenshots written to $root/docs"
