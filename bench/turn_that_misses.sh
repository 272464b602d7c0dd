#!/usr/bin/env bash
# The cost of one whole turn that no trigger and no entry answers, in `olvin-data chat --instant`
# on the full data: a chat of TURNS such lines against a chat of one, so that the start-up and the
# dictionary's load drop out. The two chats alternate, RUNS times each; the script prints the
# median CPU time (user + system) and wall time of each and the difference per extra turn.
#   bench/turn_that_misses.sh [DATA_DIR [TURNS [RUNS]]]
# DATA_DIR (holding data.dat and data2.dat) defaults to one made by scripts/make-data.sh;
# OLVIN_DATA_TOOL names another olvin-data to measure (an older build, say); OLVIN_MISS_LINE
# replaces the line typed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/data_folder.sh
data=$(data_folder "${1:-}")
turns=${2:-20000}
runs=${3:-15}
line=${OLVIN_MISS_LINE:-the weather on mars is quite cold in winter}
tool=${OLVIN_DATA_TOOL:-$root/build/olvin-data}

# The line must miss: a trigger or an entry would measure another turn.
answer=$(cd "$data" && printf '%s\n' "$line" | "$tool" chat --instant --explain --seed 1 | tail -n 1)
case $answer in
  *"[default reply:"*) ;;
  *)
    echo "\"$line\" does not miss: $answer" >&2
    exit 2
    ;;
esac

python3 - "$tool" "$data" "$line" "$turns" "$runs" <<'PY'
import os, statistics, subprocess, sys, time

tool, data, line, turns, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
inputs = {n: (line + "\n") * n for n in (1, turns)}

def run(n):
    """CPU seconds (user + system) and wall seconds of one chat of n lines."""
    start = time.perf_counter()
    child = subprocess.Popen([tool, "chat", "--instant", "--seed", "1"], cwd=data,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    child.stdin.write(inputs[n].encode("cp1252"))
    child.stdin.close()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"olvin-data chat failed with status {child.returncode}")
    return usage.ru_utime + usage.ru_stime, wall

times = {1: [], turns: []}
run(1)  # warms the page cache
for _ in range(runs):
    for n in (1, turns):
        times[n].append(run(n))

def median(n, which):
    return statistics.median(t[which] for t in times[n])

for which, name in ((0, "CPU"), (1, "wall")):
    one, many = median(1, which), median(turns, which)
    per_turn = (many - one) / (turns - 1) * 1e6
    print(f"{name}: {turns} turns {many:.3f} s, 1 turn {one:.3f} s: "
          f"{per_turn:.2f} us a turn (target at most 5 us)")
PY
