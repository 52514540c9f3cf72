#!/usr/bin/env bash
# Runs the speed benchmarks of a Release build on one pinned core and prints the README's table
# of figures, each beside its reference:
#
#   tools/bench_table.sh [BUILD_DIR [CORE]]     (default build-release, core 2)
#
# The build needs -DCMAKE_BUILD_TYPE=Release -DTALMO_BENCH=ON. The plasma picture is the fuzz
# corpus's plasma_640x480.gif (ImageMagick: convert -seed 12 -size 640x480 plasma:fractal
# -colors 16 GIF87:plasma_640x480.gif).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-release}
core=${2:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run NAME PROGRAM ARGS...
  local name=$1; shift
  # Repetitions interleaved at random, so that a figure and its reference meet the same load.
  taskset -c "$core" "$@" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=json > "$work/$name.json" 2>/dev/null
}
run picture "$build/bench/picture_bench" --picture "$root/src/picture/title.gif" \
  --picture "$root/tests/fuzz/corpus/plasma_640x480.gif"
run main "$build/bench/main_screen_bench" --benchmark_filter='full_screen|memset_frame|first_draw'
run chooser "$build/bench/chooser_bench" --benchmark_filter='list_10000|ls_sort_10000|readdir_sort_10000'

python3 - "$work" <<'PY'
import json, sys
times = {}
for name in ("picture", "main", "chooser"):
    for b in json.load(open(f"{sys.argv[1]}/{name}.json"))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        name = b["run_name"].split("/real_time")[0].split("/iterations:")[0].split("/manual_time")[0]
        times[name] = b["real_time"] * scale

def fmt(us):
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} us"

rows = [
    ("title.gif decoded into the frame", "ours_to_frame/title.gif", "giflib DGifSlurp",
     "giflib_slurp/title.gif", "at most 0.2x"),
    ("title.gif decoded into the frame", "ours_to_frame/title.gif",
     "a loop that only reads its LZW codes", "codes_only/title.gif", "at most 2x"),
    ("640x480 16-colour ImageMagick plasma (GIF87a) into the frame",
     "ours_to_frame/plasma_640x480.gif", "giflib DGifSlurp", "giflib_slurp/plasma_640x480.gif",
     "at most 0.3x"),
    ("640x480 16-colour ImageMagick plasma (GIF87a) into the frame",
     "ours_to_frame/plasma_640x480.gif", "a loop that only reads its LZW codes",
     "codes_only/plasma_640x480.gif", "at most 2x"),
    ("the main screen drawn cold (every part, as after a change of screen) + refresh pass",
     "full_screen_cold", "memset of the frame", "memset_frame", "at most 60x"),
    ("the main screen drawn warm (its copy put back) + refresh pass", "full_screen",
     "memset of the frame", "memset_frame", "at most 0.3 ms"),
    ("the first main screen of a fresh process + refresh pass", "first_draw_in_a_process",
     "memset of the frame", "memset_frame", "under 0.3 ms"),
    ("listing 10,000 pilot files for the chooser", "list_10000", "`ls -1 \\| sort`",
     "ls_sort_10000", "at most 1.3x"),
    ("listing 10,000 pilot files for the chooser", "list_10000", "readdir + sort in a process",
     "readdir_sort_10000", ""),
]
print("| what | ours | reference | ratio | goal |")
print("|---|---|---|---|---|")
for what, ours, ref_name, ref, goal in rows:
    print(f"| {what} | {fmt(times[ours])} | {ref_name} {fmt(times[ref])} | "
          f"{times[ours] / times[ref]:.2f}x | {goal} |")
PY
