#!/usr/bin/env bash
# Runs every fuzzer (or those named) with libFuzzer:
#   scripts/fuzz.sh [--seconds N] [--seed S] [fuzzer ...]   for N seconds each (600 unless given),
#                                                          from a random seed unless given
#   scripts/fuzz.sh --runs M [--seed S] [fuzzer ...]       M inputs each from seed S (1 unless
#                                                          given): the same inputs every time
# The seed corpus in fuzz/corpus/<name>/ is read, never written. A timed run adds what it finds to
# build-fuzz/corpus/<name>/ and reads it again next time; a run of M inputs starts from the seed
# corpus alone, so ./test.sh replays exactly the same inputs on every machine. A crash leaves its
# input in build-fuzz/crashes/<name>/; fix the fault and add the input to the seed corpus so that
# ./test.sh replays it from then on. Each fuzzer's whole output is kept in build-fuzz/<name>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
runs=
seed=
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) break ;;
  esac
done

scripts/deps.sh --test
# The libraries are instrumented too, so that libFuzzer sees the coverage of the code under test and
# not only of the fuzzer's own file.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DOLVIN_FUZZ=ON -DOLVIN_BUILD_APP=OFF -DOLVIN_BUILD_BENCH=OFF >/dev/null

fuzzers=("$@")
if [ ${#fuzzers[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do fuzzers+=("$(basename "$f" .cpp)"); done
fi
cmake --build build-fuzz -j "$(nproc)" --target "${fuzzers[@]}"

# A fixed run is the same inputs only at the same addresses: the comparisons libFuzzer learns
# from see pointers too. So it runs without address randomisation where the system allows it.
fixed=()
if [ -n "$runs" ]; then
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed=(setarch "$(uname -m)" -R)
  else
    echo "note: address randomisation cannot be turned off here; the inputs may vary from run to run"
  fi
fi

for name in "${fuzzers[@]}"; do
  mkdir -p "build-fuzz/crashes/$name"
  if [ -n "$runs" ]; then
    found="build-fuzz/replayed/$name"
    rm -rf "$found"
    # Nor does it read back what it found while it runs.
    limits=(-runs="$runs" -seed="${seed:-1}" -reload=0)
    echo "== $name: $runs inputs from seed ${seed:-1}"
  else
    found="build-fuzz/corpus/$name"
    limits=(-max_total_time="$seconds")
    [ -n "$seed" ] && limits+=(-seed="$seed")
    echo "== $name for ${seconds}s"
  fi
  mkdir -p "$found"
  log="build-fuzz/$name.log"
  status=0
  "${fixed[@]}" "build-fuzz/fuzz/$name" "${limits[@]}" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name/" "$found" "fuzz/corpus/$name" >"$log" 2>&1 ||
    status=$?
  # The seed first, so that a failure can be replayed; then how the run ended.
  grep -m 1 '^INFO: Seed:' "$log" || true
  tail -n 25 "$log"
  if [ $status -ne 0 ]; then
    echo "== $name failed (exit code $status); its whole output is in $log" >&2
    exit 1
  fi
done
