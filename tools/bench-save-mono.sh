#!/usr/bin/env bash
# Times the local save and load of the late-game record (office level 150,
# a balance of 300 digits) in the game and in the platform serializer
# (mono's BinaryFormatter), side by side in one run, repeated (REPEATS,
# default 3), and prints the minimum and median of each side and of the
# ratio. The game's side is bench_SaveBench of a bench build, which also
# writes the record that mono then reads and writes, so both time the same
# record.
#
#   tools/bench-save-mono.sh [BENCH_BUILD_DIR]     (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
bench="$build/bench/bench_SaveBench"
repeats=${REPEATS:-3}
[ -x "$bench" ] || { echo "no $bench: cmake --preset bench && cmake --build --preset bench --target bench_SaveBench" >&2; exit 2; }
command -v mcs >/dev/null && command -v mono >/dev/null || { echo "mcs and mono are needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -r:System.Numerics.dll -out:"$work/Tessivane.Game.exe" "$root/tests/interop/csharp/Interop.cs"
"$bench" --write-record="$work/late.bin"

for ((run = 1; run <= repeats; ++run)); do
  "$bench" --benchmark_filter='^(SaveLocal|LoadLocal)$' --benchmark_min_time=0.5 \
    --benchmark_format=csv 2>/dev/null > "$work/ours.csv"
  mono "$work/Tessivane.Game.exe" bench "$work/late.bin" 1 > "$work/peer.txt"
  ours_ns() { awk -F, -v name="\"$1\"" '$1 == name { print $3 }' "$work/ours.csv"; }
  peer_us() { awk -v key="$1" '$1 == key { print $2 }' "$work/peer.txt"; }
  echo "$(ours_ns SaveLocal) $(ours_ns LoadLocal) $(peer_us save_us) $(peer_us load_us) $(peer_us record_bytes)"
done > "$work/runs.txt"

awk -v runs="$repeats" '
function sort(a, n,    i, j, t) { for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j-1] > a[j]; --j) { t = a[j]; a[j] = a[j-1]; a[j-1] = t } }
function med(a, n) { sort(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function lo(a, n) { sort(a, n); return a[1] }
{ ++n; s[n] = $1 / 1000; l[n] = $2 / 1000; ps[n] = $3; pl[n] = $4; rs[n] = $3 / ($1 / 1000); rl[n] = $4 / ($2 / 1000); bytes = $5 }
END {
  printf "late-game record (office level 150, 300-digit balance), %d bytes, %d runs\n", bytes, n
  printf "%-6s %22s %22s %22s\n", "", "game us (min/median)", "mono BF us (min/med)", "mono/game (min/med)"
  for (i = 1; i <= n; ++i) { a[i] = s[i]; b[i] = ps[i]; c[i] = rs[i] }
  printf "%-6s %10.2f /%10.2f %10.2f /%10.2f %9.1fx /%9.1fx\n", "save", lo(a, n), med(a, n), lo(b, n), med(b, n), lo(c, n), med(c, n)
  for (i = 1; i <= n; ++i) { a[i] = l[i]; b[i] = pl[i]; c[i] = rl[i] }
  printf "%-6s %10.2f /%10.2f %10.2f /%10.2f %9.1fx /%9.1fx\n", "load", lo(a, n), med(a, n), lo(b, n), med(b, n), lo(c, n), med(c, n)
}' "$work/runs.txt"
