#!/usr/bin/env bash
# Runs every benchmark program of a build folder, each benchmark repeated
# (REPEATS, default 5), and prints the minimum and the median of its time
# and counters over the repetitions. A filter (BENCH_FILTER) narrows the
# benchmarks run.
#
#   tools/run-benchmarks.sh [BUILD_DIR]      (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build/bench}
repeats=${REPEATS:-5}
filter=${BENCH_FILTER:-.}
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_repetitions="$repeats" \
    --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -f "$root/tools/bench-summary.awk"
done
