#include "knowledge/large_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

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
  // A system without the advice refuses it, and the pages come as they are written.
  ::madvise(bytes, (size + HugePage - 1) / HugePage * HugePage, MADV_POPULATE_WRITE);
#else
  (void)bytes;
  (void)size;
#endif
}

void* ShrinkLarge(void* bytes, std::size_t size) {
  void* shrunk = std::realloc(bytes, std::max<std::size_t>(size, 1));
  return shrunk != nullptr ? shrunk : bytes;
}

}  // namespace olvin
