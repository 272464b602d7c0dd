#!/usr/bin/env bash
# Runs every fuzzer (or those named) with libFuzzer for a while:
#   scripts/fuzz.sh [--seconds N] [fuzzer ...]
# The seed corpus in fuzz/corpus/<name>/ is read, never written: new inputs go to build-fuzz/corpus/.
# A crash leaves its input in build-fuzz/crashes/<name>/; fix the fault and add the input to the seed
# corpus so that ./test.sh replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
if [ "${1:-}" = "--seconds" ]; then seconds=$2; shift 2; fi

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

for name in "${fuzzers[@]}"; do
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/crashes/$name"
  echo "== $name for ${seconds}s"
  "build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name/" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" 2>&1 | tail -n 25 | tee "build-fuzz/$name.log"
done
