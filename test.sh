#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test through ctest.
#   ./test.sh             the normal build (build/), then the same suite under ASan and UBSan
#                         (build-asan/), then the start-up and dictionary tests under TSan (build-tsan/),
#                         then every fuzzer built with clang over its corpus and a fixed run of
#                         inputs (build-fuzz/)
#   ./test.sh --quick     the normal build only
set -euo pipefail
cd "$(dirname "$0")"

quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/deps.sh --test
echo "== Packages ready (${SECONDS} s so far) =="
jobs=$(nproc 2>/dev/null || echo 2)
# The longest test takes half a minute; one that hangs fails after this many seconds instead of
# holding the run to the end of its time.
test_timeout=300

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout "$test_timeout")
}

# Includes the Debian package installed and started as a user would, then purged (root and Xvfb
# only; skipped otherwise and in the sanitizer builds, which it does not package).
run_suite build

if [ $quick -eq 0 ]; then
  echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (${SECONDS} s so far) =="
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DOLVIN_SANITIZE=ON -DOLVIN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # The start-up's threads: the tests that load the dictionary ahead, or on a team of threads, the
  # window's among them.
  echo "== Start-up and dictionary tests under ThreadSanitizer (${SECONDS} s so far) =="
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVIN_SANITIZE_THREAD=ON \
    -DOLVIN_BUILD_BENCH=OFF
  cmake --build build-tsan -j "$jobs" --target platform_tests knowledge_tests startup_tests terminal_tests \
    app_read_ahead_test app_failed_turn_test app_program_test
  # Each pattern must still match a test, so that renaming one cannot drop it from the pass unseen.
  tsan_tests=('DictionaryReadAhead\.' 'WorkTeam\.' 'CbcPieces\.' 'Cfb8Pieces\.' 'DictionaryListTest\.'
    'StartupTest\.' 'ChatInDirectory\.' 'app_read_ahead_test$' 'app_failed_turn_test$'
    'app_program_test$')
  for pattern in "${tsan_tests[@]}"; do
    (cd build-tsan && ctest -N -R "^$pattern" | grep -q '^Total Tests: [1-9]') ||
      { echo "no test matches ^$pattern for ThreadSanitizer" >&2; exit 1; }
  done
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/../tests/app/tsan.supp \
    ctest --output-on-failure --no-tests=error -j "$jobs" --timeout "$test_timeout" -R "^($(IFS='|'; echo "${tsan_tests[*]}"))")
  # Every fuzzer must still build with clang and libFuzzer and survive its seed corpus and the same
  # fixed run of inputs from a fixed seed, so that the gate passes or fails alike on every run; the
  # long randomised runs are scripts/fuzz.sh --seconds N.
  echo "== Each fuzzer over its seed corpus, then 10000 inputs from seed 1 (${SECONDS} s so far) =="
  scripts/fuzz.sh --runs 10000 --seed 1
fi
echo "== test.sh passed in ${SECONDS} s"
