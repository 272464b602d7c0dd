#include "knowledge/parallel_split.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace olvin {

namespace {

// Pieces for each core: enough that a core budget that grows half way is soon used.
constexpr std::size_t PiecesPerCore = 4;

thread_local const std::atomic<unsigned>* coreBudget = nullptr;

std::size_t CoresAllowed() {
  if (coreBudget == nullptr) return CoreCount();
  return std::clamp(coreBudget->load(std::memory_order_relaxed), 1u, CoreCount());
}

}  // namespace

unsigned CoreCount() {
  return std::max(1u, std::thread::hardware_concurrency());
}

CoreBudgetScope::CoreBudgetScope(const std::atomic<unsigned>& budget) : previous_(coreBudget) {
  coreBudget = &budget;
}

CoreBudgetScope::~CoreBudgetScope() {
  coreBudget = previous_;
}

std::size_t ParallelParts(std::size_t size, std::size_t minPart) {
  return std::clamp<std::size_t>(size / std::max<std::size_t>(minPart, 1), 1,
                                 CoreCount() * PiecesPerCore);
}

void ParallelSplit(std::size_t size, std::size_t minPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work) {
  const std::size_t pieces = ParallelParts(size, minPart);
  if (pieces == 1) {
    work(0, size);
    return;
  }
  const auto bound = [&](std::size_t piece) {
    return piece == pieces ? size : size / pieces * piece;
  };
  std::vector<std::exception_ptr> errors(pieces);
  std::atomic<std::size_t> next{0};
  // Takes the next piece and runs it; false when none is left.
  const auto runNext = [&] {
    const std::size_t piece = next.fetch_add(1, std::memory_order_relaxed);
    if (piece >= pieces) return false;
    try {
      work(bound(piece), bound(piece + 1));
    } catch (...) {
      errors[piece] = std::current_exception();
    }
    return true;
  };
  std::vector<std::thread> helpers;
  const auto addHelpers = [&] {
    while (helpers.size() + 1 < CoresAllowed() &&
           next.load(std::memory_order_relaxed) + 1 < pieces) {
      try {
        helpers.emplace_back([&] {
          while (runNext()) {
          }
        });
      } catch (const std::system_error&) {
        return;  // no more threads to be had: the pieces wait for those there are
      }
    }
  };
  addHelpers();
  while (runNext()) addHelpers();
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace olvin
