/*
 * Threads draw piece numbers from one shared counter until it runs past the number of pieces, so a
 * slow piece holds up only the thread that took it. The calling thread draws alongside its helpers
 * and then joins them, which keeps the counter, the mutex and the failure on its stack valid for
 * as long as a helper uses them. A failure does not stop the remaining pieces.
 */
#include "platform/parallel_split.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace olvin {

namespace {

// Helpers are held in a fixed array, so that no allocation can fail while threads run.
constexpr std::size_t MaxHelpers = 63;

}  // namespace

unsigned CoreCount() {
  return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t ParallelParts(std::size_t size, std::size_t minPart) {
  // A size below minPart, even 0, still makes one piece, so the work is then called once with the
  // whole range.
  return std::max<std::size_t>(size / std::max<std::size_t>(minPart, 1), 1);
}

void ParallelSplitCalls(std::size_t size, std::size_t minPart, void* work,
                        void (*call)(void* work, std::size_t begin, std::size_t end)) {
  const std::size_t pieces = ParallelParts(size, minPart);
  if (pieces == 1) {
    call(work, 0, size);
    return;
  }
  // The last piece takes the remainder of the division: size 10 in 3 pieces gives the bounds 0, 3,
  // 6 and 10.
  const auto bound = [&](std::size_t piece) {
    return piece == pieces ? size : size / pieces * piece;
  };
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::size_t failedPiece = pieces;
  std::exception_ptr failure;
  const auto runAll = [&] {
    // Relaxed order is enough: the counter only hands out distinct numbers, and the joins make the
    // results visible.
    for (std::size_t piece; (piece = next.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
      try {
        call(work, bound(piece), bound(piece + 1));
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (piece < failedPiece) {
          failedPiece = piece;
          failure = std::current_exception();
        }
      }
    }
  };
  std::array<std::thread, MaxHelpers> helpers;
  const std::size_t wanted = std::min({std::size_t{CoreCount()} - 1, pieces - 1, MaxHelpers});
  for (std::size_t i = 0; i < wanted; ++i) {
    try {
      helpers[i] = std::thread(runAll);
    } catch (...) {
      break;  // no more threads to be had: the pieces wait for those there are
    }
  }
  runAll();
  for (std::thread& helper : helpers) {
    if (helper.joinable()) helper.join();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace olvin
