#!/bin/sh
# Builds the fuzz targets and runs each for a bounded time:
#   scripts/fuzz.sh [seconds per target, default 60]
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_BUILD_JOBS (compile
# jobs, default 4), FUZZ_PARALLEL (targets run at once, default 1).
# Exits non-zero on any crash, hang (over 1 s for one input), memory
# blow-up or sanitizer report; the input that caused it is kept in
# FUZZ_BUILD_DIR/artifacts. Each target's corpus grows in
# FUZZ_BUILD_DIR/corpus/TARGET and is reused by later runs.
set -eu

seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-4}
parallel=${FUZZ_PARALLEL:-1}
targets="command_file scenery library commands map check list diff lsp_messages"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEK_FUZZ=ON -DVEK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

rm -rf "$build/seeds" "$build/logs" "$build/artifacts"
"$build/fuzz/vek_fuzz_seeds" "$build/seeds"
mkdir -p "$build/logs" "$build/artifacts"

run_target() {
  t=$1
  dict=
  case $t in command_file | commands | check | diff) dict=-dict=$root/fuzz/vek.dict ;; esac
  mkdir -p "$build/corpus/$t"
  status=0
  "$build/fuzz/${t}_fuzzer" "$build/corpus/$t" "$build/seeds/$t" $dict \
    -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
    >"$build/logs/$t.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$t.status"
}

running=0
for t in $targets; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait; running=0; fi
done
wait

failed=0
total=0
printf '%-14s %14s  %s\n' target executions result
for t in $targets; do
  log=$build/logs/$t.log
  status=$(cat "$build/logs/$t.status")
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  units=${units:-0}
  result=ok
  if [ "$status" -ne 0 ] || grep -Eq 'runtime error:|==ERROR:|ERROR: libFuzzer|SUMMARY: ' "$log"; then
    result="FAILED (exit $status; see $log)"
    failed=1
  fi
  total=$((total + units))
  printf '%-14s %14s  %s\n' "$t" "$units" "$result"
done
printf '%-14s %14s\n' total "$total"
if [ "$failed" -ne 0 ]; then
  for t in $targets; do
    grep -E -A 12 'runtime error:|==ERROR:|ERROR: libFuzzer|broken: ' "$build/logs/$t.log" | head -n 40 || true
  done
  ls -l "$build/artifacts" >&2
fi
exit "$failed"
