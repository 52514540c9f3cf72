#!/usr/bin/env bash
# How long talmo-pilot takes for one pilot of a large folder, beside `xxd` reading the same file
# in the same run (both started from the shell, so that both pay for starting a process):
#
#   tools/pilot_cli_speed.sh [BUILD_DIR [PILOTS [CORE]]]   (default build-release, 10000, core 2)
#
# A folder of PILOTS pilot files is made; 300 of them, picked at random, are shown by their
# exact names, by their paths, their backups by name, and by a name in another case (the one
# that has to list the folder); and dumped by xxd.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
pilots=${2:-10000}
core=${3:-2}
pilot_tool=$build/src/talmo-pilot
[ -x "$pilot_tool" ] || { echo "no $pilot_tool: build it first" >&2; exit 1; }
command -v xxd >/dev/null || { echo "xxd is missing (Debian package xxd)" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/pilots"
head -c 1706 /dev/zero > "$work/record"
python3 - "$work/pilots" "$pilots" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
record = open(os.path.join(folder, "..", "record"), "rb").read()
for i in range(count):
    name = f"P{i:07d}"
    for ext in (".PLT", ".BAK"):
        with open(os.path.join(folder, name + ext), "wb") as f:
            f.write(record)
PY
shuf -i 0-$((pilots - 1)) -n 300 --random-source=<(yes) | while read -r i; do
  printf 'P%07d\n' "$i"
done > "$work/picked"

cd "$work/pilots"
time_ms() {  # time_ms COMMAND...: milliseconds per picked pilot
  local start end count
  count=$(wc -l < "$work/picked")
  start=$(date +%s%N)
  while read -r name; do
    "$@" "$name" > /dev/null || { echo "failed: $* $name" >&2; exit 1; }
  done < "$work/picked"
  end=$(date +%s%N)
  echo $(( (end - start) / count / 1000 ))
}
show_name() { taskset -c "$core" "$pilot_tool" show "$1"; }
show_path() { taskset -c "$core" "$pilot_tool" show "$work/pilots/$1.PLT"; }
show_backup() { taskset -c "$core" "$pilot_tool" show "$1.BAK"; }
show_other_case() { taskset -c "$core" "$pilot_tool" show "${1,,}"; }
dump() { taskset -c "$core" xxd "$1.PLT"; }

xxd_us=$(time_ms dump)
printf '| talmo-pilot show, one of %d pilots | per pilot | xxd of the file | ratio |\n' "$pilots"
printf '|---|---|---|---|\n'
for what in show_name show_path show_backup show_other_case; do
  us=$(time_ms "$what")
  awk -v w="$what" -v us="$us" -v ref="$xxd_us" \
    'BEGIN { printf "| %s | %.2f ms | %.2f ms | %.2fx |\n", w, us / 1000, ref / 1000, us / ref }'
done
