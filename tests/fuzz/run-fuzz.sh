#!/usr/bin/env bash
# Builds the fuzz preset in its own folder and runs one fuzz target for a
# bounded time on the seed corpus its seeder writes at build time. Fails on
# any crash, sanitizer report, leak, timeout or oversized allocation; skips
# (exit 77) when clang++ is not installed.
#
#   run-fuzz.sh SOURCE_DIR BUILD_DIR TARGET SEEDER [SECONDS]
set -euo pipefail
source_dir=$1
build_dir=$2
target=$3
seeder=$4
seconds=${5:-30}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi

cmake --preset fuzz -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 4 --target "$target" "$seeder"

seeds="$build_dir/$target-seeds"
corpus="$build_dir/$target-corpus"
artifacts="$build_dir/$target-artifacts/"
rm -rf "$seeds" "$artifacts"
mkdir -p "$corpus" "$artifacts"
"$build_dir/fuzz/$seeder" "$seeds"

status=0
"$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=5 \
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
