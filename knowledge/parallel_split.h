// Runs work over a range split into contiguous parts, one part per core, and waits for all of
// them. Small ranges run on the calling thread alone, where starting threads would cost more
// than it saves.
#pragma once

#include <cstddef>
#include <functional>

namespace olvin {

// Calls work(begin, end) for the parts of [0, size), at most one per core and each at least
// minPart long: of n = ParallelParts(size, minPart) parts, part k begins at size / n * k and the
// last ends at size. The first exception a part throws is rethrown once every
// part has ended.
void ParallelSplit(std::size_t size, std::size_t minPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work);

// The number of parts ParallelSplit makes of size.
std::size_t ParallelParts(std::size_t size, std::size_t minPart);

}  // namespace olvin
