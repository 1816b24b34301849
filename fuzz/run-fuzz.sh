#!/usr/bin/env bash
# Runs one fuzz target of this build for a bounded time, from the seed corpus
# its seeder writes. Fails on any crash, sanitizer report, leak, timeout or
# oversized allocation, and prints the input that failed.
#
#   run-fuzz.sh FUZZER SEEDER WORK_DIR [SECONDS]
set -euo pipefail
fuzzer=$1
seeder=$2
work=$3
seconds=${4:-30}

seeds="$work/seeds"
corpus="$work/corpus"
artifacts="$work/artifacts/"
rm -rf "$seeds" "$artifacts"
mkdir -p "$corpus" "$artifacts"
"$seeder" "$seeds"

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=5 \
  -malloc_limit_mb=256 -rss_limit_mb=1024 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$corpus" "$seeds" || status=$?

if [ "$status" -ne 0 ]; then
  for crash in "$artifacts"*; do
    [ -f "$crash" ] || continue
    echo "input that failed ($crash), for a regression table of the tests:"
    od -An -tx1 -v "$crash" | tr -d '\n'
    echo
  done
  exit "$status"
fi
