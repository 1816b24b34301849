#!/usr/bin/env bash
# Runs every benchmark program of a build folder, each benchmark repeated
# (REPEATS, default 5), and prints the minimum and the median of its time
# and counters over the repetitions. A filter (BENCH_FILTER) narrows the
# benchmarks run. A benchmark that fails (its set-up did not hold) is
# listed as FAILED with no figure, as is a program that ends abnormally;
# the script then goes on with the others and exits with status 1.
#
#   tools/run-benchmarks.sh [BUILD_DIR]      (default build/bench)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build/bench}
repeats=${REPEATS:-5}
filter=${BENCH_FILTER:-.}
failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_repetitions="$repeats" \
    --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null > "$out"
  status=$?
  awk -f "$root/tools/bench-summary.awk" "$out" || failures=$((failures + 1))
  if [ "$status" -ne 0 ]; then
    echo "FAILED: $(basename "$b") exited with status $status"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
