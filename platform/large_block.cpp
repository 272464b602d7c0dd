#include "platform/large_block.h"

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
  // A huge page at a time: the advice holds the process's memory map while it works, and any
  // other thread that maps memory meanwhile (a library loaded, a large allocation) waits for it.
  // A system without the advice refuses it, and the pages come as they are written.
  auto* const at = static_cast<char*>(bytes);
  for (std::size_t done = 0; done < size; done += HugePage) {
    if (::madvise(at + done, HugePage, MADV_POPULATE_WRITE) != 0) return;
  }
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
