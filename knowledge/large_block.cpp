#include "knowledge/large_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

#include "knowledge/parallel_split.h"

namespace olvin {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLarge(std::size_t size) {
  if (size < 2 * HugePage) return std::malloc(std::max<std::size_t>(size, 1));
  const std::size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
  void* bytes = std::aligned_alloc(HugePage, rounded);
  if (bytes != nullptr) ::madvise(bytes, rounded, MADV_HUGEPAGE);
  return bytes;
}

void PrefaultLarge(void* bytes, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  if (size < 2 * HugePage) return;  // not from the huge-page allocation
  const std::size_t pages = (size + HugePage - 1) / HugePage;
  ParallelSplit(pages, 1, [bytes](std::size_t begin, std::size_t end) {
    // A system without the advice refuses it, and the pages come as they are written.
    ::madvise(static_cast<char*>(bytes) + begin * HugePage, (end - begin) * HugePage,
              MADV_POPULATE_WRITE);
  });
#else
  (void)bytes;
  (void)size;
#endif
}

}  // namespace olvin
