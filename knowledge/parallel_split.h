// Runs work over a range cut into contiguous pieces, on as many cores as the calling thread may
// use, and waits for all of them. Small ranges run on the calling thread alone, where starting
// threads would cost more than it saves.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace olvin {

// Calls work(begin, end) for the pieces of [0, size), each at least minPart long and a few for
// each core: of n = ParallelParts(size, minPart) pieces, piece k begins at size / n * k and the
// last ends at size. The calling thread and helper threads take the pieces one at a time; helpers
// start at once, and whenever the thread's core budget (CoreBudgetScope) grows, up to one thread
// for each core it allows. The first exception a piece throws (in the order of the pieces) is
// rethrown once every piece has ended.
void ParallelSplit(std::size_t size, std::size_t minPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work);

// The number of pieces ParallelSplit makes of size.
std::size_t ParallelParts(std::size_t size, std::size_t minPart);

// While it exists, the ParallelSplit calls of the thread that made it use at most budget cores
// (at least one), read again after every piece; without one they use every core. Work in the
// background keeps to one core while the program has other things to do, and takes them all once
// somebody waits for it.
class CoreBudgetScope {
 public:
  explicit CoreBudgetScope(const std::atomic<unsigned>& budget);
  ~CoreBudgetScope();
  CoreBudgetScope(const CoreBudgetScope&) = delete;
  CoreBudgetScope& operator=(const CoreBudgetScope&) = delete;

 private:
  const std::atomic<unsigned>* previous_;
};

// The machine's cores, at least one.
unsigned CoreCount();

}  // namespace olvin
