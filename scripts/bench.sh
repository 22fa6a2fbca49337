#!/usr/bin/env bash
# The benchmark of the largest run: a source of nearly 64 KiB (1,900
# elements of every type) and a command file of about 2,900 items that
# makes about 650 stores and saves three times.
#
# Prints: the median wall time of `vek BIG` and of `cp` of its source, run
# in turn (RUNS each, default 30), their ratio and the peak resident memory
# of each; the run with its flushes to the device and without them; the
# same on a file system in memory (/dev/shm, where there is
# one: there a disk that discards freed blocks at once adds nothing to the
# files the run replaces); its system calls (strace, when installed); the
# same run in a folder that holds 100,000 other files, against the plain
# run; the instructions of the run and of one with twice the stores
# (valgrind's callgrind) and their ratio; the median wall time of drawing
# the map of the source (`vek --map`), alone and against the run's output,
# as SVG and as the page; the page's size, and the first paint and one
# zoom of it in a headless chromium (bench/page_timings.py, the median of
# nine loads); the run against its I/O floor, a program that makes exactly
# the run's reads, writes, lock, flushes and renames and nothing else, on
# disk and in memory (the io-floor tool: VEK_IO_FLOOR names its floor.py,
# by default ../shared/io-floor/floor.py beside the repository), and the
# instructions per command-file line; the time from a change of a command
# file to its diagnostics through `vek --lsp` (bench/lsp_timings.py: the
# median and the slowest of RUNS changes) for BIG2.DAT (5,479 lines, the
# largest), BIG.DAT and the example.
# Not part of the tests.
#
#   ./scripts/bench.sh [RUNS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-30}"
build="$root/build-bench"

"$root/scripts/need_packages.sh" build bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" vek vek_write_workload vek_process_timer >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/vek_write_workload" "$work"
(cd "$work" && "$build/vek" BIG >/dev/null) || { echo "vek BIG failed"; exit 1; }
(cd "$work" && "$build/vek" BIG2 >/dev/null) || { echo "vek BIG2 failed"; exit 1; }
printf 'outputs: %s\n' "$(cd "$work" && ls -1 OUT*.BGL | xargs)"
# How much of the ordering file still names functions of the program: a
# list gone stale lays the run out over more pages again
# (scripts/hot_functions.sh makes it anew).
hot="$root/cmake/hot_functions.txt"
if command -v nm >/dev/null; then
  printf 'ordering file: %s of its %s functions are in the program\n' \
    "$(grep -v '^#' "$hot" | sort -u | comm -12 - <(nm "$build/vek" | awk '{ print $NF }' | sort -u) | wc -l)" \
    "$(grep -vc '^#' "$hot")"
fi

echo
echo "=== wall time and memory, $runs runs each, in turn"
"$build/bench/vek_process_timer" "$runs" "$work" -- "$build/vek" BIG -- cp SRC.BGL CP.BGL

echo
echo "=== the flushes: the run with them, and without (VEK_BENCHMARK_NO_FLUSH=1), $runs runs each"
"$build/bench/vek_process_timer" "$runs" "$work" -- "$build/vek" BIG \
  -- env VEK_BENCHMARK_NO_FLUSH=1 "$build/vek" BIG

if [[ -d /dev/shm && -w /dev/shm ]]; then
  memory="$(mktemp -d /dev/shm/vek-bench.XXXXXX)"
  trap 'rm -rf "$work" "$memory"' EXIT
  cp "$work"/SRC.BGL "$work"/BIG.DAT "$work"/*.OBJ "$memory"/
  echo
  echo "=== the same in memory ($memory, $runs runs each, in turn)"
  "$build/bench/vek_process_timer" "$runs" "$memory" -- "$build/vek" BIG -- cp SRC.BGL CP.BGL
fi

if command -v strace >/dev/null; then
  (cd "$work" && strace -f -c -o "$work/calls.txt" "$build/vek" BIG >/dev/null)
  printf 'system calls of vek BIG: %s\n' "$(awk '$NF == "total" { print $4 }' "$work/calls.txt")"
fi

echo
echo "=== beside 100,000 other files ($runs runs each, against the plain run)"
many="$work/many"
mkdir "$many"
cp "$work"/*.BGL "$work"/*.DAT "$work"/*.OBJ "$many"/
(cd "$many" && seq -f 'F%06g.TXT' 100000 | xargs touch)
"$build/bench/vek_process_timer" "$runs" "$many" "$work" -- "$build/vek" BIG -- "$build/vek" BIG

echo
echo "=== the map of the source ($runs runs each, against cp)"
first_output="$(cd "$work" && ls -1 OUT*.BGL | head -n 1)"
"$build/bench/vek_process_timer" "$runs" "$work" -- "$build/vek" --map SRC.BGL -o MAP.SVG \
  -- cp SRC.BGL CP.BGL
"$build/bench/vek_process_timer" "$runs" "$work" -- \
  "$build/vek" --map SRC.BGL --after "$first_output" -o RUN.SVG -- cp SRC.BGL CP.BGL
printf 'map of %d elements: %s bytes of SVG\n' \
  "$(grep -cE '<g class="mark( |")' "$work/MAP.SVG")" "$(stat -c %s "$work/MAP.SVG")"

echo
echo "=== the map page of the source ($runs runs each, against cp), and in chromium"
"$build/bench/vek_process_timer" "$runs" "$work" -- "$build/vek" --map SRC.BGL -o MAP.HTML \
  -- cp SRC.BGL CP.BGL
"$build/bench/vek_process_timer" "$runs" "$work" -- \
  "$build/vek" --map SRC.BGL --after "$first_output" -o RUN.HTML -- cp SRC.BGL CP.BGL
python3 "$root/bench/page_timings.py" --loads 9 "$work/MAP.HTML" "$work/RUN.HTML"

echo
echo "=== the language server: from a change to its diagnostics ($runs changes each)"
cp "$root/examples/DEMO.DAT" "$work/DEMO.DAT"
python3 "$root/bench/lsp_timings.py" "$build/vek" "$runs" "$work/BIG2.DAT" "$work/BIG.DAT" \
  "$work/DEMO.DAT"

instructions() {
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/vek" "$1" \
     2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
}
echo
echo "=== instructions (callgrind)"
one="$(instructions BIG)"
two="$(instructions BIG2)"
printf 'BIG   %12d\nBIG2  %12d  (twice the stores)\nratio %12.2f\n' "$one" "$two" \
  "$(awk -v a="$one" -v b="$two" 'BEGIN { print b / a }')"
printf 'per command-file line %.0f instructions (%d lines)\n' \
  "$(awk -v a="$one" -v n="$(wc -l <"$work/BIG.DAT")" 'BEGIN { print a / n }')" "$(wc -l <"$work/BIG.DAT")"

echo
echo "=== against the I/O floor (pairs interleaved, taskset -c 0-1)"
floor_tool="${VEK_IO_FLOOR:-$root/../shared/io-floor/floor.py}"
if [[ -f "$floor_tool" ]] && command -v strace >/dev/null && command -v gcc >/dev/null; then
  case_dir="$work/floor-case"
  mkdir "$case_dir"
  cp "$work"/SRC.BGL "$work"/BIG.DAT "$work"/*.OBJ "$case_dir"/
  python3 "$floor_tool" "$build/vek" "$case_dir" | grep -E '^(floor check|calls|disk|memory|io floor)' || true
else
  echo "no io-floor tool at $floor_tool (set VEK_IO_FLOOR to its floor.py), or strace/gcc missing"
fi
