#!/usr/bin/env bash
# The layouts of query aliases (olvin-data merge --aliases) measured against each other in one
# run, each on the full data that scripts/make-data.sh builds with it: the size of "data2.dat",
# the dictionary list's memory and the start-up's CPU time (bench/engine_bench), the resident
# memory and the wall and CPU time of `olvin-data chat` answering one line, and the window's time
# to show (bench/window_start.sh); the timed runs take the layouts in turn, so that a machine
# whose load changes weighs on all of them alike. Also writes, per
# layout, what the pane shows for a set of typical questions to OUT_DIR/LAYOUT.txt, for judges.
#   bench/alias_layouts.sh [OUT_DIR] [WINDOW_ROUNDS] [RUNS_PER_ROUND]
# OUT_DIR defaults to a temporary folder; WINDOW_ROUNDS to 3 and RUNS_PER_ROUND to 9 (0 rounds
# skips the window). OLVIN_LAYOUTS lists the layouts (default
# "none question both words common:5000 common:20000").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
root=$(pwd)
tool=$root/build/olvin-data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${1:-$work/out}
rounds=${2:-3}
runs=${3:-9}
read -r -a layouts <<<"${OLVIN_LAYOUTS:-none question both words common:5000 common:20000}"
mkdir -p "$out"

questions=(
  "what is a cat?" "define cat." "Cat?" "what is a cat" "what is a dog?" "What is a dog?"
  "define happiness." "what is love?" "who is einstein?" "where is paris?" "what is the moon?"
  "what is an apple?" "what is the meaning of life?" "Serendipity?" "define run."
  "what is an algorithm?" "Tree?" "what is a computer?" "define because." "what is theirs?"
  "educate me"
)
file_name() { echo "${1/:/-}"; }

echo "| layout | data2.dat bytes | list lines | list memory (bytes) | start-up CPU (ms) | chat resident (KB) |"
echo "|---|---|---|---|---|---|"
echo "what is a cat" >"$work/line"
for layout in "${layouts[@]}"; do
  data=$work/$(file_name "$layout")
  OLVIN_ALIASES=$layout scripts/make-data.sh "$data" >/dev/null

  # What the pane shows: one chat, seeded, so the default replies and the random entry are drawn
  # alike in every layout; --explain ends each turn with a line "  [...]", which is left out.
  printf '%s\n' "${questions[@]}" | (cd "$data" && "$tool" chat --instant --explain --seed 7) |
    awk -v list="$(printf '%s\n' "${questions[@]}")" '
      BEGIN { n = split(list, q, "\n"); i = 1; printf "> %s\n", q[i] }
      /^  \[/ { if (++i <= n) printf "\n> %s\n", q[i]; next }
      { print }' >"$out/$(file_name "$layout").txt"

  OLVIN_DICTIONARY=$data/data2.dat build/bench/engine_bench --benchmark_filter=BM_StartupSequence \
    --benchmark_repetitions=5 --benchmark_out="$work/engine.json" --benchmark_out_format=json \
    >/dev/null 2>&1
  resident=$(for _ in 1 2 3 4 5; do
    (cd "$data" && /usr/bin/time -f %M "$tool" chat --instant <"$work/line" 2>&1 >/dev/null)
  done | sort -n | sed -n 3p)
  python3 - "$work/engine.json" "$layout" "$(stat -c %s "$data/data2.dat")" "$resident" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = next(r for r in runs if r.get("aggregate_name") == "median")
print(f"| {sys.argv[2]} | {int(sys.argv[3]):,} | {int(median['lines']):,} | "
      f"{int(median['list_bytes']):,} | {median['cpu_time']:.0f} | {int(sys.argv[4]):,} |")
PY
done

echo
echo "olvin-data chat answering one line, 15 runs per layout taking the layouts in turn (median):"
for _ in $(seq 15); do
  for layout in "${layouts[@]}"; do
    data=$work/$(file_name "$layout")
    start=$(date +%s.%N)
    cpu=$( (cd "$data" && /usr/bin/time -f "%U %S" "$tool" chat --instant <"$work/line" 2>&1 >/dev/null) |
      awk '{ print $1 + $2 }')
    end=$(date +%s.%N)
    echo "$layout $(echo "$end - $start" | bc -l) $cpu" >>"$work/chat"
  done
done
for layout in "${layouts[@]}"; do
  awk -v l="$layout" '$1 == l { print $2, $3 }' "$work/chat" | python3 -c '
import statistics, sys
rows = [tuple(map(float, line.split())) for line in sys.stdin]
print(f"  {sys.argv[1]:14} wall {statistics.median(r[0] for r in rows):.3f} s  "
      f"CPU {statistics.median(r[1] for r in rows):.2f} s")' "$layout"
done

[ "$rounds" -gt 0 ] || exit 0
echo
echo "the window's time to show, median of $runs starts per round, $rounds rounds taking the layouts in turn:"
for round in $(seq "$rounds"); do
  for layout in "${layouts[@]}"; do
    bench/window_start.sh "$runs" "$work/$(file_name "$layout")" >"$work/round"
    median=$(sed -n 's/^full data .*median \([0-9.]*\) s.*/\1/p' "$work/round")
    ratio=$(sed -n 's/^ratio .*: \([0-9.]*\)$/\1/p' "$work/round")
    echo "$layout $median $ratio" >>"$work/window"
  done
done
echo "(each round: the layout's median, and in parentheses its ratio to a one-entry dictionary in the same round)"
for layout in "${layouts[@]}"; do
  printf '  %-14s %s\n' "$layout" \
    "$(awk -v l="$layout" '$1 == l { printf "%s s (%s)  ", $2, $3 }' "$work/window")"
done
