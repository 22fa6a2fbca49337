#!/usr/bin/env bash
# Writes cmake/hot_functions.txt: the functions that a run of the program
# calls (its start, `vek --version`, and the benchmark's runs BIG and BIG2),
# found with valgrind's callgrind in a Release build. The linker lays them
# out together at the start of the program (VEK_ORDER_FUNCTIONS), so that a
# run maps a few pages of the program in place of some thirty spread over
# it. Run it again after a change that moves much of a run into new
# functions; a name that no longer exists is passed over.
#
#   ./scripts/hot_functions.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
"$root/scripts/need_packages.sh" build bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF >/dev/null
ninja -C "$build" vek vek_write_workload >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/vek_write_workload" "$work" >/dev/null

calls() {
  (cd "$work" && valgrind --tool=callgrind --demangle=no --compress-strings=no \
     --callgrind-out-file="$work/calls.out" "$build/vek" "$@" >/dev/null 2>&1) || true
  sed -n -E 's/^c?fn=(\([0-9]+\) )?//p' "$work/calls.out"
}
out="$root/cmake/hot_functions.txt"
{
  echo "# The functions a run calls, laid out together; made by scripts/hot_functions.sh."
  { calls --version; calls BIG; calls BIG2; } |
    grep -E '^[A-Za-z_.$][A-Za-z0-9_.$@]*$' | awk '!seen[$0]++'
} >"$out"
echo "$(($(wc -l <"$out") - 1)) functions in $out"
