// Runs work over a range cut into contiguous pieces on every core, and waits for all of them.
// Small ranges run on the calling thread alone, where starting threads would cost more than it
// saves.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace olvin {

// Calls work(begin, end) for the pieces of [0, size): n = ParallelParts(size, minPart) pieces,
// piece k beginning at size / n * k and the last ending at size. The calling thread and up to one
// helper thread for each further core take the pieces one at a time; when no thread can be
// started, the calling thread runs them all. Nothing here throws: the first exception a piece
// throws, in the order of the pieces, is rethrown once every piece has ended.
// work is called through a plain pointer rather than a std::function, which might allocate.
template <typename Work>
void ParallelSplit(std::size_t size, std::size_t minPart, Work&& work);

// ParallelSplit with the work as an object and a function that calls it.
void ParallelSplitCalls(std::size_t size, std::size_t minPart, void* work,
                        void (*call)(void* work, std::size_t begin, std::size_t end));

// The number of pieces ParallelSplit makes of size: each at least minPart long, at least one.
std::size_t ParallelParts(std::size_t size, std::size_t minPart);

// The machine's cores, at least one.
unsigned CoreCount();

template <typename Work>
void ParallelSplit(std::size_t size, std::size_t minPart, Work&& work) {
  using Object = std::remove_reference_t<Work>;
  ParallelSplitCalls(size, minPart,
                     const_cast<void*>(static_cast<const volatile void*>(std::addressof(work))),
                     [](void* object, std::size_t begin, std::size_t end) {
                       (*static_cast<Object*>(object))(begin, end);
                     });
}

}  // namespace olvin
