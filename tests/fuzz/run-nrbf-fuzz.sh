#!/usr/bin/env bash
# Builds the fuzz preset in its own folder and runs the MS-NRBF reader
# fuzzer for a bounded time on the generated seed corpus. Fails on any
# crash, sanitizer report, leak, timeout or oversized allocation; skips
# (exit 77) when clang++ is not installed.
#
#   run-nrbf-fuzz.sh SOURCE_DIR BUILD_DIR [SECONDS]
set -euo pipefail
source_dir=$1
build_dir=$2
seconds=${3:-30}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi

cmake --preset fuzz -S "$source_dir" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 4 --target fuzz_nrbf_reader nrbf_seed_corpus

seeds="$build_dir/nrbf-seeds"
corpus="$build_dir/nrbf-corpus"
artifacts="$build_dir/nrbf-artifacts/"
rm -rf "$seeds" "$artifacts"
mkdir -p "$corpus" "$artifacts"
"$build_dir/fuzz/nrbf_seed_corpus" "$seeds"

status=0
"$build_dir/fuzz/fuzz_nrbf_reader" -max_total_time="$seconds" -timeout=5 \
  -malloc_limit_mb=128 -rss_limit_mb=1024 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$corpus" "$seeds" || status=$?

if [ "$status" -ne 0 ]; then
  for crash in "$artifacts"*; do
    [ -f "$crash" ] || continue
    echo "input that failed ($crash), for the regression table in tests/nrbf:"
    od -An -tx1 -v "$crash" | tr -d '\n'
    echo
  done
  exit "$status"
fi
