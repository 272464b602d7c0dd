#!/usr/bin/env bash
# Time from choosing Exit to the end of the process, under Xvfb, over the full data: About is
# clicked, then Exit chosen with the keys, at moments from 0 to 500 ms after the window is visible;
# the time runs from the key that chooses Exit to the end of the process. With --busy, a busy loop
# runs on every core meanwhile.
#   bench/exit_time.sh [--busy] [RUNS] [FULL_DATA_DIR]
# RUNS (of each moment) defaults to 5; FULL_DATA_DIR (holding data.dat and data2.dat) defaults to
# one made by scripts/make-data.sh in a temporary folder. Needs Xvfb and xdotool; OLVIN_PROGRAM
# names the olvin to measure, build/olvin by default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
busy=0
[ "${1:-}" = "--busy" ] && busy=1 && shift
runs=${1:-5}
root=$(pwd)
program=${OLVIN_PROGRAM:-$root/build/olvin}
work=$(mktemp -d)
xvfb_pid=
busy_pids=()
cleanup() {
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. bench/data_folder.sh
full=$(data_folder "${2:-}")

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

if [ $busy -eq 1 ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy_pids+=($!)
  done
fi

# Milliseconds from the key that chooses Exit to the end of the program, Exit chosen $1 ms after
# its window is visible; empty when the program ended first. Under a busy Xvfb a few starts in a
# hundred fail to connect to the display (as bench/window_start.sh finds); such a start is tried
# again.
exit_once() {
  local pid window X Y WIDTH HEIGHT SCREEN start end
  cd "$full"
  "$program" >/dev/null 2>"$work/stderr" &
  pid=$!
  cd "$root"
  until window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.01
  done
  sleep "$(echo "$1 / 1000" | bc -l)"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + 20)) $((Y + 9)) click 1
  until xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qvx "$window"; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.01
  done
  xdotool key Up
  start=$(date +%s%N)
  xdotool key Return
  wait "$pid" || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

exit_time() {
  local ms
  for _ in 1 2 3; do
    ms=$(exit_once "$1")
    [ -n "$ms" ] && echo "$ms" && return
  done
  echo "olvin ended three times before Exit was chosen:" >&2
  cat "$work/stderr" >&2
  exit 1
}

worst=0
for moment in 0 50 100 250 500; do
  times=()
  for _ in $(seq "$runs"); do times+=("$(exit_time "$moment")"); done
  printf 'Exit %3d ms after the window shows: %s ms\n' "$moment" "${times[*]}"
  for t in "${times[@]}"; do [ "$t" -gt "$worst" ] && worst=$t; done
done
printf 'longest: %d ms (target at most 100 ms)%s\n' "$worst" "$([ $busy -eq 1 ] && echo ", a busy loop on each of $(nproc) cores")"
