#!/usr/bin/env bash
# Times whole runs of "report" and "save" over a generated scenery of
# nearly 64 KiB. Needs Google Benchmark (Debian: libbenchmark-dev).
#
#   ./scripts/bench.sh [BENCHMARK_ARGS...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF \
  -DVEK_BENCHMARK=ON >/dev/null
ninja -C "$build" -j"$(nproc)" vek_bench
"$build/bench/vek_bench" "$@"
