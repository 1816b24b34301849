#!/usr/bin/env bash
# Times the game's start to its first frame, and its peak memory, in both
# ways it plays, repeated (REPEATS, default 5), and prints the minimum and
# the median of each:
#
#   headless  `play --headless` with a script that draws the first frame
#             and writes it as a PNG: from launch to the process's end.
#   window    `play` in a window on a private X server (Xvfb): from launch
#             to the log's "first frame shown" line; the peak resident
#             memory is read one second of play later.
#
# Each run starts from a fresh data folder (a first start: the founding
# panel) unless STATE names a settings file to start from.
#
#   tools/bench-start.sh [TESSIVANE]     (default build/release/src/tessivane)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/bench-lib.sh
. "$root/tools/bench-lib.sh"
game=${1:-$root/build/release/src/tessivane}
repeats=${REPEATS:-5}
[ -x "$game" ] || { echo "no $game: make game" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed (package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
fresh_data() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  [ -z "${STATE:-}" ] || cp "$STATE" "$work/data/settings.json"
}

# --- headless ---------------------------------------------------------------
printf 'frames 1\nscreenshot %s\n' "$work/first.png" > "$work/first.txt"
headless_ms=()
headless_kb=()
for ((run = 1; run <= repeats; ++run)); do
  fresh_data
  start=$(now_ms)
  /usr/bin/time -f '%M' -o "$work/time.txt" \
    "$game" --data-dir "$work/data" play --headless --script "$work/first.txt" \
    > /dev/null 2>&1
  headless_ms+=($(($(now_ms) - start)))
  headless_kb+=("$(tail -1 "$work/time.txt")")
done
summary 28 "headless first frame (ms)" "${headless_ms[@]}"
summary 28 "headless peak memory (KB)" "${headless_kb[@]}"

# --- window -----------------------------------------------------------------
start_xvfb
window_ms=()
window_kb=()
for ((run = 1; run <= repeats; ++run)); do
  fresh_data
  log="$work/data/tessivane.log"
  start=$(now_ms)
  DISPLAY=$display "$game" --data-dir "$work/data" play --no-sound > /dev/null 2>&1 &
  pid=$!
  until grep -qs 'first frame shown' "$log"; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended before its first frame" >&2; exit 1; }
  done
  window_ms+=($(($(now_ms) - start)))
  sleep 1
  window_kb+=("$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")")
  kill -TERM "$pid"
  wait "$pid" || true
done
summary 28 "window first frame (ms)" "${window_ms[@]}"
summary 28 "window peak memory (KB)" "${window_kb[@]}"
