#!/usr/bin/env bash
# Times the local save and load of the late-game record in the game and in
# the platform serializer (mono's BinaryFormatter), in one run, and prints
# the ratios. The game's side is bench_SaveBench of a bench build; the
# record is the interop program's "late" state, which the bench loads from
# tests/app/late-exact.json (its exact dump), so both time the same record.
#
#   tools/bench-save-mono.sh [BENCH_BUILD_DIR]     (default build/save-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/save-bench}
bench="$build/bench/bench_SaveBench"
[ -x "$bench" ] || { echo "no $bench: cmake --preset bench -B $build && cmake --build $build --target bench_SaveBench" >&2; exit 2; }
command -v mcs >/dev/null && command -v mono >/dev/null || { echo "mcs and mono are needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -r:System.Numerics.dll -out:"$work/Tessivane.Game.exe" "$root/tests/interop/csharp/Interop.cs"
mono "$work/Tessivane.Game.exe" write late "$work/late.bin"


"$bench" --benchmark_filter='^(SaveLocal|LoadLocal)$' --benchmark_min_time=1 \
  --benchmark_format=csv 2>/dev/null > "$work/ours.csv"
mono "$work/Tessivane.Game.exe" bench "$work/late.bin" 2 > "$work/peer.txt"

ours_ns() { awk -F, -v name="\"$1\"" '$1 == name { print $3 }' "$work/ours.csv"; }
peer_us() { awk -v key="$1" '$1 == key { print $2 }' "$work/peer.txt"; }
save_ns=$(ours_ns SaveLocal)
load_ns=$(ours_ns LoadLocal)
peer_save=$(peer_us save_us)
peer_load=$(peer_us load_us)
awk -v s="$save_ns" -v l="$load_ns" -v ps="$peer_save" -v pl="$peer_load" \
    -v bytes="$(peer_us record_bytes)" 'BEGIN {
  printf "late-game record, %d bytes\n", bytes
  printf "%-6s %12s %16s %8s\n", "", "game (us)", "mono BF (us)", "ratio"
  printf "%-6s %12.2f %16.2f %7.1fx\n", "save", s / 1000, ps, ps / (s / 1000)
  printf "%-6s %12.2f %16.2f %7.1fx\n", "load", l / 1000, pl, pl / (l / 1000)
}'
