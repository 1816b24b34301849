#!/usr/bin/env bash
# Measures what the game costs while it is left open: the CPU time a
# second of the window (540x960 on a private X server, Xvfb, 60 frames a
# second), nothing pressed, in the late game with production running (the
# state HeadlessFpsBench starts from, imported as a returning player's
# save). Each run starts the game, waits for its first frame and a warm-up
# (WARMUP seconds, default 2), then reads the CPU time of all its threads
# over SECONDS (default 10). Repeated (REPEATS, default 5); prints the
# minimum and the median in milliseconds of CPU a second.
#
# REFERENCE=path/to/another/tessivane is run alternately with the game in
# the same way (for example the build before a change), and printed beside.
#
#   tools/bench-idle.sh [BENCH_BUILD_DIR]     (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/bench-lib.sh
. "$root/tools/bench-lib.sh"
build=${1:-$root/build/bench}
game=$build/src/tessivane
bench=$build/bench/bench_HeadlessFpsBench
repeats=${REPEATS:-5}
measured=${SECONDS_MEASURED:-10}
warmup=${WARMUP:-2}
reference=${REFERENCE:-}
[ -x "$game" ] && [ -x "$bench" ] || { echo "no $game or $bench: make bench" >&2; exit 2; }
[ -z "$reference" ] || [ -x "$reference" ] || { echo "no $reference" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed (package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb

# The CPU time of every thread of a process so far, in nanoseconds.
cpu_ns() {
  local total=0 ns
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns _ < "$stat" || continue
    total=$((total + ns))
  done
  echo "$total"
}

# One run of `$1`; prints milliseconds of CPU a second.
idle_run() {
  local program=$1 data=$work/data log
  rm -rf "$data" && mkdir -p "$data"
  # Made now, so that the game opens on the main screen: a record saved more
  # than a minute ago opens with the welcome back.
  "$bench" --write-stored="$work/late.txt"
  "$program" --data-dir "$data" save import "$work/late.txt" > "$work/import.txt" ||
    { echo "the late game could not be imported" >&2; cat "$work/import.txt" >&2; exit 1; }
  log=$data/tessivane.log
  DISPLAY=$display "$program" --data-dir "$data" play --no-sound --window 540x960 \
    > /dev/null 2>&1 &
  game_pid=$!
  until grep -qs 'first frame shown' "$log"; do
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before its first frame" >&2; exit 1; }
    sleep 0.01
  done
  sleep "$warmup"
  local before after
  before=$(cpu_ns "$game_pid")
  sleep "$measured"
  after=$(cpu_ns "$game_pid")
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended while measured" >&2; exit 1; }
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=
  awk -v ns=$((after - before)) -v s="$measured" 'BEGIN { printf "%.2f\n", ns / 1e6 / s }'
}


ours=()
theirs=()
for ((run = 1; run <= repeats; ++run)); do
  ours+=("$(idle_run "$game")")
  [ -z "$reference" ] || theirs+=("$(idle_run "$reference")")
done
echo "window idle, late game, 540x960 at 60 fps; load $(cut -d' ' -f1-3 /proc/loadavg)"
summary 40 "game: CPU ms a second" "${ours[@]}"
[ -z "$reference" ] || summary 40 "reference: CPU ms a second" "${theirs[@]}"
