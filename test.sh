#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test through ctest.
#   ./test.sh             the normal build (build/), then the same suite under ASan and UBSan
#                         (build-asan/), then the start-up and dictionary tests under TSan (build-tsan/),
#                         then every fuzzer built with clang for a few seconds (build-fuzz/)
#   ./test.sh --quick     the normal build only
set -euo pipefail
cd "$(dirname "$0")"

quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/deps.sh --test
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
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
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/../tests/app/tsan.supp \
    ctest --output-on-failure --no-tests=error \
    -j "$jobs" -R '^((DictionaryReadAhead|WorkTeam|CbcPieces|DictionaryListTest|StartupTest|ChatInDirectory)\.|app_(read_ahead|failed_turn|program)_test$)')
  # Every fuzzer must still build with clang and libFuzzer and survive its seed corpus at once.
  echo "== Each fuzzer for a few seconds over its seed corpus (${SECONDS} s so far) =="
  scripts/fuzz.sh --seconds 5
fi
echo "== test.sh passed in ${SECONDS} s"
