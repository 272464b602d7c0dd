#!/usr/bin/env bash
# Time from starting the program to its window being visible, under Xvfb: with the full data
# (a "data2.dat" of the default dictionary) and with a one-entry dictionary, in alternating runs
# with OpenSSL's EVP Blowfish deciphering the same "data2.dat" on one core
# (build/bench/openssl_decipher, the whole process). Prints the medians, the window's cost of the
# full dictionary (full minus one-entry) and that cost beside OpenSSL's decipher.
#   bench/window_start.sh [RUNS] [FULL_DATA_DIR]
# RUNS defaults to 9; FULL_DATA_DIR (holding data.dat and data2.dat) defaults to one made by
# scripts/make-data.sh in a temporary folder. Needs build/olvin-data, Xvfb, xdotool; OLVIN_PROGRAM
# names the olvin to measure (an older build, say), build/olvin by default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
runs=${1:-9}
root=$(pwd)
program=${OLVIN_PROGRAM:-$root/build/olvin}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. bench/data_folder.sh
full=$(data_folder "${2:-}")
small=$work/small
mkdir -p "$small"
cp "$full/data.dat" "$small/data.dat"
printf 'Olvin\r\nA dictionary with a personality.\r\n~~~\r\n' >"$work/data2.txt"
build/olvin-data encode-dictionary "$work/data2.txt" "$small/data2.dat" >/dev/null

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Seconds from the start of the program in folder $1 to its first visible window; empty when the
# program ended first. Under a busy Xvfb a few starts in a hundred fail to connect to the display
# (the same with builds that read no dictionary ahead); such a start is tried again.
time_to_window_once() {
  local start end pid
  cd "$1"
  start=$(date +%s.%N)
  "$program" >/dev/null 2>"$work/stderr" &
  pid=$!
  # Polled every 10 ms: xdotool's own --sync waits half a second between its searches, which
  # would round every figure up to the same half second.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
      cd "$root"
      return
    fi
    sleep 0.01
  done
  end=$(date +%s.%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  cd "$root"
  echo "$end - $start" | bc -l
}

time_to_window() {
  local seconds
  for _ in 1 2 3; do
    seconds=$(time_to_window_once "$1")
    [ -n "$seconds" ] && echo "$seconds" && return
  done
  echo "olvin in $1 ended three times before its window was visible:" >&2
  cat "$work/stderr" >&2
  exit 1
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

openssl_once() {
  local start end
  start=$(date +%s.%N)
  "$root/build/bench/openssl_decipher" "$full/data2.dat" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

time_to_window "$small" >/dev/null  # warms the caches
: >"$work/full.times"
: >"$work/small.times"
: >"$work/openssl.times"
for _ in $(seq "$runs"); do
  time_to_window "$full" >>"$work/full.times"
  time_to_window "$small" >>"$work/small.times"
  openssl_once >>"$work/openssl.times"
done
full_median=$(median <"$work/full.times")
small_median=$(median <"$work/small.times")
openssl_median=$(median <"$work/openssl.times")
cost=$(echo "$full_median - $small_median" | bc -l)
printf 'full data (%s bytes of data2.dat): median %.3f s over %d runs\n' \
  "$(stat -c %s "$full/data2.dat")" "$full_median" "$runs"
printf 'one-entry dictionary:            median %.3f s over %d runs\n' "$small_median" "$runs"
printf 'OpenSSL deciphering data2.dat:   median %.3f s over %d runs\n' "$openssl_median" "$runs"
printf 'ratio full / one-entry: %.2f\n' "$(echo "$full_median / $small_median" | bc -l)"
printf "window's cost of the dictionary: %.3f s, %.2f of OpenSSL's decipher (target at most 1, goal 0.5)\n" \
  "$cost" "$(echo "$cost / $openssl_median" | bc -l)"
